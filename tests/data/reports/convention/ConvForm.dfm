object ConvForm: TConvForm
  Left = 0
  Top = 0
  object OkButton: TButton
    Left = 8
    Top = 8
    OnClick = OkButtonClick
  end
end
