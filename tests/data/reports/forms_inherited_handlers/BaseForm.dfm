object BaseForm: TBaseForm
  Caption = 'Base'
  OnCreate = FormCreate
  OnShow = FormShow
end
