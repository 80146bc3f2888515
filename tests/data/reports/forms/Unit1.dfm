object Form1: TForm1
  Left = 0
  Top = 0
  Width = 640
  Height = 480
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsDialog
  Caption = 'Form1'
  Font.Name = 'Tahoma'
  Position = poScreenCenter
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 300
    Height = 150
    TabOrder = 0
    object ButtonA: TButton
      Left = 10
      Top = 100
      Width = 75
      Height = 25
      Caption = 'A'
      TabOrder = 0
      OnClick = ButtonAClick
    end
    object ButtonB: TButton
      Left = 100
      Top = 100
      Width = 75
      Height = 25
      Caption = 'B'
      ModalResult = 1
      TabOrder = 1
    end
    object ButtonC: TButton
      Left = 190
      Top = 104
      Width = 75
      Height = 25
      Caption = 'C'
      TabOrder = 2
    end
  end
  object Panel2: TPanel
    Left = 300
    Top = 0
    Width = 300
    Height = 150
    TabOrder = 1
    object EditTop: TEdit
      Left = 8
      Top = 10
      Width = 100
      Height = 21
      HelpContext = 42
      TabOrder = 0
    end
    object EditBottom: TEdit
      Left = 12
      Top = 40
      Width = 121
      Height = 21
      TabOrder = 1
    end
    object Label1: TLabel
      Left = 150
      Top = 10
      Width = 50
      Height = 13
      Caption = 'Name <first> & last'
    end
    object Label2: TLabel
      Left = 154
      Top = 40
      Width = 60
      Height = 13
    end
    object Check1: TCheckBox
      Left = 150
      Top = 70
      Width = 97
      Height = 17
      TabStop = False
    end
    object Check2: TCheckBox
      Left = 154
      Top = 100
      Width = 120
      Height = 17
      TabStop = False
    end
  end
  object Panel3: TPanel
    Left = 0
    Top = 150
    Width = 400
    Height = 100
    TabOrder = 2
    object Edit1: TEdit
      Left = 8
      Top = 40
      Width = 100
      Height = 21
      TabOrder = 0
    end
    object Edit2: TEdit
      Left = 120
      Top = 40
      Width = 100
      Height = 21
      TabOrder = 2
    end
    object Edit3: TEdit
      Left = 240
      Top = 40
      Width = 100
      Height = 21
      TabOrder = 1
    end
    object Edit4: TEdit
      Left = 8
      Top = 10
      Width = 100
      Height = 21
      TabOrder = 3
      TabStop = False
    end
  end
  object Panel4: TPanel
    Left = 0
    Top = 250
    Width = 400
    Height = 100
    TabOrder = 3
    object Bevel1: TBevel
      Left = 0
      Top = 0
      Width = 200
      Height = 70
    end
    object EditA: TEdit
      Left = 8
      Top = 8
      Width = 100
      Height = 21
    end
    object EditB: TEdit
      Left = 50
      Top = 20
      Width = 100
      Height = 21
    end
    object EditSame1: TEdit
      Left = 8
      Top = 50
      Width = 100
      Height = 21
    end
    object EditSame2: TEdit
      Left = 8
      Top = 50
      Width = 100
      Height = 21
    end
  end
  object Panel5: TPanel
    Left = 0
    Top = 350
    Width = 400
    Height = 100
    TabOrder = 4
    object EditX: TEdit
      Left = 8
      Top = 40
      Width = 100
      Height = 21
      TabOrder = 0
    end
    object Grid1: TStringGrid
      Left = 300
      Top = 10
      Width = 90
      Height = 80
      TabOrder = 1
    end
    object EditY: TEdit
      Left = 150
      Top = 8
      Width = 100
      Height = 21
      TabOrder = 2
    end
  end
end
