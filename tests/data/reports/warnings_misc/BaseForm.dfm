object BaseForm: TBaseForm
  Caption = 'Base'
  OnCreate = FormCreate
end
