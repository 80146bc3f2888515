object Form3: TForm3
  Left = 0
  Top = 0
  Width = 400
  Height = 300
  Caption = 'Form3'
  Menu = MainMenu1
  object LabelColon: TLabel
    Left = 8
    Top = 8
    Width = 40
    Height = 13
    Caption = '&Code:'
    FocusControl = EditCode
  end
  object EditCode: TEdit
    Left = 80
    Top = 8
    Width = 100
    Height = 21
    TabOrder = 0
  end
  object LabelNoColon: TLabel
    Left = 8
    Top = 48
    Width = 40
    Height = 13
    Caption = 'Name'
    FocusControl = EditName
  end
  object EditName: TEdit
    Left = 80
    Top = 48
    Width = 100
    Height = 21
    Hint = 'Your name'
    ShowHint = True
    TabOrder = 1
  end
  object LabelAccel: TLabel
    Left = 8
    Top = 88
    Width = 40
    Height = 13
    Caption = '&Town'
  end
  object ButtonSave: TButton
    Left = 8
    Top = 128
    Width = 75
    Height = 25
    Caption = '&Save'
    Hint = 'Saves'
    TabOrder = 2
    OnClick = ButtonSaveClick
  end
  object ButtonSearch: TButton
    Left = 100
    Top = 128
    Width = 75
    Height = 25
    Caption = '&Search'
    TabOrder = 3
  end
  object PageControl1: TPageControl
    Left = 200
    Top = 8
    Width = 180
    Height = 120
    TabOrder = 4
    object Sheet1: TTabSheet
      Caption = 'Page'
      object ButtonSheet: TButton
        Left = 8
        Top = 8
        Width = 75
        Height = 25
        Caption = '&Send'
        TabOrder = 0
        OnClick = ButtonSaveClick
      end
    end
  end
  object PopupMenu1: TPopupMenu
    Left = 340
    Top = 8
    object PopupOpen: TMenuItem
      Caption = 'Open'
      ShortCut = 16463
      OnClick = MenuOpenClick
    end
  end
  object MainMenu1: TMainMenu
    Left = 300
    Top = 8
    object MenuFile: TMenuItem
      Caption = '&File'
      object MenuOpen: TMenuItem
        Caption = '&Open'
        HelpContext = 7
        ShortCut = 16463
        OnClick = MenuOpenClick
      end
      object MenuOpen2: TMenuItem
        Caption = 'Open &again'
        ShortCut = 16463
      end
      object MenuSep: TMenuItem
        Caption = '-'
      end
    end
  end
end
