object MainForm: TMainForm
  Left = 0
  Top = 0
  Caption = 'Main'
  OnShow = Greet
  object OkButton: TButton
    Left = 8
    Top = 8
    Width = 75
    Height = 25
    Caption = 'OK'
    OnClick = Button1Click
  end
end
