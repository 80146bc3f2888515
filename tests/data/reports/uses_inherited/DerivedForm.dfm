inherited DerivedForm: TDerivedForm
  Caption = 'Derived'
  inherited OkButton: TButton
    Left = 16
  end
end
