object MainForm: TMainForm
  Left = 0
  Top = 0
  Caption = 'Main'
  object OkButton: TButton
    Left = 8
    Top = 8
    Width = 75
    Height = 25
    Caption = 'OK'
  end
end
