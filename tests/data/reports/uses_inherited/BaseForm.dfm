object BaseForm: TBaseForm
  Left = 0
  Top = 0
  Caption = 'Base'
  object OkButton: TButton
    Left = 8
    Top = 8
  end
end
