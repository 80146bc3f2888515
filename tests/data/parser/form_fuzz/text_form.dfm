object Form1: TForm1
  Left = 10
  Caption = 'Hi'#13#10'it''s'
  Width = 300
  Visible = True
  Font.Style = [fsBold, fsItalic]
  Items.Strings = (
    'a'
    'b')
  Columns = <
    item
      Width = -5
    end>
  object Button1: TButton
    Tag = 100000
    OnClick = Button1Click
  end
end
