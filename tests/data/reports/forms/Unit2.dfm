inherited Form2: TForm2
  Caption = 'Form2'
end
