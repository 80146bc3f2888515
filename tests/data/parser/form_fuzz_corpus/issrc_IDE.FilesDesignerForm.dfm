object FilesDesignerForm: TFilesDesignerForm
  Left = 624
  Top = 375
  BorderStyle = bsDialog
  Caption = '%1 Entries Designer'
  ClientHeight = 403
  ClientWidth = 575
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'Segoe UI'
  Font.Style = []
  Position = poScreenCenter
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  TextHeight = 15
  object Panel1: TPanel
    Left = 0
    Top = 361
    Width = 575
    Height = 42
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 8
    object Bevel1: TBevel
      Left = 0
      Top = 0
      Width = 575
      Height = 1
      Align = alTop
      Shape = bsTopLine
    end
    object InsertButton: TButton
      Left = 406
      Top = 11
      Width = 75
      Height = 25
      Anchors = [akTop, akRight]
      Caption = '&Insert'
      Default = True
      ModalResult = 1
      TabOrder = 0
      OnClick = InsertButtonClick
    end
    object CancelButton: TButton
      Left = 490
      Top = 11
      Width = 75
      Height = 25
      Anchors = [akTop, akRight]
      Cancel = True
      Caption = 'Cancel'
      ModalResult = 2
      TabOrder = 1
    end
  end
  object AppFilesEditButton: TButton
    Left = 476
    Top = 135
    Width = 89
    Height = 23
    Anchors = [akTop, akRight]
    Caption = '&Parameters...'
    TabOrder = 6
  end
  object AppFilesRemoveButton: TButton
    Left = 476
    Top = 162
    Width = 89
    Height = 23
    Anchors = [akTop, akRight]
    Caption = 'Remo&ve'
    TabOrder = 7
  end
  object AppFilesAddDirButton: TButton
    Left = 476
    Top = 79
    Width = 89
    Height = 23
    Anchors = [akTop, akRight]
    Caption = 'Add Fol&der...'
    TabOrder = 4
  end
  object AppFilesAddButton: TButton
    Left = 476
    Top = 50
    Width = 89
    Height = 23
    Anchors = [akTop, akRight]
    Caption = '&Add File(s)...'
    TabOrder = 3
  end
  object AppFilesListBox: TDropListBox
    Left = 8
    Top = 52
    Width = 449
    Height = 297
    Anchors = [akLeft, akTop, akRight, akBottom]
    ItemHeight = 15
    TabOrder = 2
  end
  object AppFilesLabel: TNewStaticText
    Left = 8
    Top = 32
    Width = 557
    Height = 16
    Anchors = [akLeft, akTop, akRight]
    AutoSize = False
    Caption = '&Files:'
    FocusControl = AppFilesListBox
    TabOrder = 1
    WordWrap = True
  end
  object NotCreateAppDirCheck: TCheckBox
    Left = 8
    Top = 8
    Width = 557
    Height = 17
    Anchors = [akLeft, akTop, akRight]
    Caption = '*'
    TabOrder = 0
  end
  object AppFilesAddDownloadButton: TButton
    Left = 476
    Top = 106
    Width = 89
    Height = 23
    Anchors = [akTop, akRight]
    Caption = 'Add D&ownload...'
    TabOrder = 5
  end
end
