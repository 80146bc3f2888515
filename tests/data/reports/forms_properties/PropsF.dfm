object MainForm: TMainForm
  Left = 0
  Top = 0
  object Thing1: TThing
    Flag = True
    Pen.Width = 2
    Pen.Color = 5
    Columns = <
      item
        Caption = 'Name'
      end>
  end
  object TThing
    Shadow = True
  end
  object Label1: TNotDeclared
    Hidden = True
    Style.Width = 1
  end
end
