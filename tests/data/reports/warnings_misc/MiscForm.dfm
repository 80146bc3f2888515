object MiscForm: TMiscForm
  Caption = 'Misc'
  object OkButton: TButton
    Caption = 'OK'
    OnClick = OkButtonClick
  end
end
