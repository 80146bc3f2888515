object Form1: TForm1
  Left = 10
  Caption = 'x'
  object Panel1: TPanel
    Top = = 5
    Align 3
    !!! garbage
  end
end
inherited Form2: TForm2
end
junk after end
