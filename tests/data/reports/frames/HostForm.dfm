object Host: THost
  Left = 0
  Top = 0
  Caption = 'Host'
  OnShow = FormShow
  OnPaint = ItemDrawn
  inline Frame: TFrameList
    Left = 0
    Top = 0
  end
end
