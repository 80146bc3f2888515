inherited ChildForm: TChildForm
  Caption = 'Child'
  object ChildButton: TButton
    Caption = 'Go'
    OnClick = ChildButtonClick
  end
end
