inherited Form1: TForm1
  Caption = 'Child'
  ModalResult = 1
  ShortCut = 16467
  Picture.Data = {
    0954506E67496D616765}
  inline Frame1: TFrame
    object Label1: TLabel
      Caption = 'x'
    end
  end
  object Button1: TButton [0]
    Action = Action1
    OnClick = Button1Click
    Width = 1.5E2
  end
end
