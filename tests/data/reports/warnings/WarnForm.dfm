object WarnForm: TWarnForm
  Left = 0
  Top = 0
  Caption = 'Warn'
  object OkButton: TButton
    Left = 8
    Top = 8
  end
  object Grid: TGrid
    DataSource = WarnData.Source
  end
end
