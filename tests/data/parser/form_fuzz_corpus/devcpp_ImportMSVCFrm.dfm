object ImportMSVCForm: TImportMSVCForm
  Left = 915
  Top = 369
  BorderStyle = bsDialog
  Caption = 'Import MS Visual C++(tm) project'
  ClientHeight = 221
  ClientWidth = 365
  Color = clWindow
  Ctl3D = False
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poMainFormCenter
  OnClose = FormClose
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object lbSelect: TLabel
    Left = 8
    Top = 8
    Width = 137
    Height = 13
    Caption = 'Select Visual C++ project file:'
  end
  object btnBrowse: TSpeedButton
    Left = 336
    Top = 23
    Width = 23
    Height = 23
    Caption = '...'
    Flat = True
    OnClick = btnBrowseClick
  end
  object txtVC: TEdit
    Left = 8
    Top = 24
    Width = 328
    Height = 19
    TabOrder = 0
    Text = 'txtVC'
    OnChange = txtDevChange
  end
  object gbOptions: TGroupBox
    Left = 8
    Top = 56
    Width = 349
    Height = 121
    Caption = '  Import options  '
    TabOrder = 1
    object lbConf: TLabel
      Left = 16
      Top = 20
      Width = 108
      Height = 13
      Caption = 'Configuration to import:'
    end
    object lbDev: TLabel
      Left = 16
      Top = 68
      Width = 122
      Height = 13
      Caption = 'Dev-C++ project filename:'
    end
    object btnBrowseDev: TSpeedButton
      Left = 314
      Top = 83
      Width = 23
      Height = 23
      Caption = '...'
      Flat = True
      OnClick = btnBrowseDevClick
    end
    object cmbConf: TComboBox
      Left = 16
      Top = 36
      Width = 321
      Height = 21
      Style = csDropDownList
      TabOrder = 0
    end
    object txtDev: TEdit
      Left = 16
      Top = 84
      Width = 297
      Height = 19
      TabOrder = 1
      Text = 'txtDev'
      OnChange = txtDevChange
    end
  end
  object btnImport: TButton
    Left = 103
    Top = 188
    Width = 75
    Height = 25
    Caption = 'Import'
    TabOrder = 2
    OnClick = btnImportClick
  end
  object btnCancel: TButton
    Left = 187
    Top = 188
    Width = 75
    Height = 25
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 3
  end
  object OpenDialog1: TOpenDialog
    Filter = 'MSVC++ files|*.dsp'
    Left = 212
    Top = 48
  end
  object SaveDialog1: TSaveDialog
    Left = 268
    Top = 124
  end
end
