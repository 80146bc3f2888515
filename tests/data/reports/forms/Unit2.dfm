inherited Form2: TForm2
  Caption = 'Form2'
  inherited Panel3: TPanel
    inherited Edit2: TEdit
      Left = 360
    end
    inherited Edit3: TEdit
      Top = 44
    end
  end
end
