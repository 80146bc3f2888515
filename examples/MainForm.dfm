object FormMain: TFormMain
  Left = 0
  Top = 0
  Caption = 'Inventory'
  ClientHeight = 420
  ClientWidth = 640
  Color = clBtnFace
  Constraints.MinHeight = 400
  Constraints.MinWidth = 600
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'Segoe UI'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  ShowHint = True
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  PixelsPerInch = 96
  TextHeight = 15
  object LabelCode: TLabel
    Left = 16
    Top = 19
    Width = 31
    Height = 15
    Caption = '&Code:'
    FocusControl = EditCode
  end
  object LabelName: TLabel
    Left = 16
    Top = 51
    Width = 35
    Height = 15
    Caption = '&Name:'
    FocusControl = EditName
  end
  object LabelCategory: TLabel
    Left = 16
    Top = 83
    Width = 51
    Height = 15
    Caption = 'C&ategory:'
    FocusControl = ComboCategory
  end
  object LabelQuantity: TLabel
    Left = 16
    Top = 115
    Width = 49
    Height = 15
    Caption = '&Quantity:'
    FocusControl = EditQuantity
  end
  object LabelPrice: TLabel
    Left = 16
    Top = 147
    Width = 29
    Height = 15
    Caption = '&Price:'
    FocusControl = EditPrice
  end
  object LabelStatus: TLabel
    Left = 16
    Top = 392
    Width = 3
    Height = 15
    Anchors = [akLeft, akBottom]
  end
  object EditCode: TEdit
    Left = 88
    Top = 16
    Width = 160
    Height = 23
    CharCase = ecUpperCase
    MaxLength = 8
    TabOrder = 0
  end
  object EditName: TEdit
    Left = 88
    Top = 48
    Width = 160
    Height = 23
    TabOrder = 1
  end
  object ComboCategory: TComboBox
    Left = 88
    Top = 80
    Width = 160
    Height = 23
    Style = csDropDownList
    ItemIndex = 0
    TabOrder = 2
    Text = 'Hardware'
    Items.Strings = (
      'Hardware'
      'Software'
      'Service'
      'Consumable')
  end
  object EditQuantity: TEdit
    Left = 88
    Top = 112
    Width = 72
    Height = 23
    NumbersOnly = True
    TabOrder = 3
    Text = '1'
  end
  object EditPrice: TEdit
    Left = 88
    Top = 144
    Width = 72
    Height = 23
    TabOrder = 4
    Text = '0.00'
  end
  object ButtonAdd: TButton
    Left = 16
    Top = 184
    Width = 72
    Height = 25
    Caption = '&Add'
    Default = True
    TabOrder = 5
    OnClick = ButtonAddClick
  end
  object ButtonRemove: TButton
    Left = 96
    Top = 184
    Width = 72
    Height = 25
    Hint = 'Takes one unit of the selected item;'#13#10'an item that is out of stock can be deleted'
    Caption = '&Remove'
    TabOrder = 6
    OnClick = ButtonRemoveClick
  end
  object ButtonReport: TButton
    Left = 176
    Top = 184
    Width = 72
    Height = 25
    Caption = 'Re&port'
    TabOrder = 7
    OnClick = ButtonReportClick
  end
  object ListItems: TListBox
    Left = 16
    Top = 224
    Width = 232
    Height = 160
    Anchors = [akLeft, akTop, akBottom]
    ItemHeight = 15
    TabOrder = 8
    OnClick = ListItemsClick
  end
  object RadioReport: TRadioGroup
    Left = 264
    Top = 8
    Width = 360
    Height = 49
    Anchors = [akLeft, akTop, akRight]
    Caption = ' Report '
    Columns = 3
    ItemIndex = 0
    Items.Strings = (
      'Summary'
      'By category'
      'Low stock')
    TabOrder = 9
  end
  object MemoReport: TMemo
    Left = 264
    Top = 64
    Width = 360
    Height = 320
    Anchors = [akLeft, akTop, akRight, akBottom]
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'Consolas'
    Font.Style = []
    ParentFont = False
    ReadOnly = True
    ScrollBars = ssBoth
    TabOrder = 10
    WordWrap = False
  end
end
