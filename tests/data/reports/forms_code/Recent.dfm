object RecentForm: TRecentForm
  Left = 0
  Top = 0
  Width = 400
  Height = 300
  Caption = 'Recent'
  Menu = MainMenu1
  OnCreate = FormCreate
  object ButtonOpen: TButton
    Left = 8
    Top = 8
    Width = 75
    Height = 25
    Caption = '&Open'
    TabOrder = 0
    OnClick = ButtonOpenClick
  end
  object ButtonOver: TButton
    Left = 8
    Top = 40
    Width = 75
    Height = 25
    Caption = '&Over'
    TabOrder = 1
    OnClick = ButtonOpenClick
  end
  object ButtonLate: TButton
    Left = 8
    Top = 72
    Width = 75
    Height = 25
    Caption = '&Late'
    TabOrder = 2
  end
  object ButtonNone: TButton
    Left = 8
    Top = 104
    Width = 75
    Height = 25
    Caption = '&None'
    TabOrder = 3
  end
  object ActionList1: TActionList
    Left = 200
    Top = 8
    object ActOpenAgain: TAction
      Caption = '&Open again'
      OnUpdate = ActOpenAgainUpdate
    end
    object ActOutline: TOwnAction
      Caption = '&Outline'
    end
  end
  object MainMenu1: TMainMenu
    Left = 240
    Top = 8
    object MenuFile: TMenuItem
      Caption = '&File'
      object MenuRecent: TMenuItem
        Caption = '&Recent'
      end
      object MenuHistory: TMenuItem
        Caption = '&History'
      end
      object MenuDead: TMenuItem
        Caption = '&Dead'
      end
    end
  end
end
