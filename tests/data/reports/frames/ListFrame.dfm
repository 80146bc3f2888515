object FrameList: TFrameList
  Left = 0
  Top = 0
  Width = 320
  Height = 240
  OnEnter = FilterChange
  object Filter: TEdit
    Left = 8
    Top = 8
    Width = 121
    Height = 21
    OnChange = FilterChange
    OnKeyPress = FilterKeyPress
    OnDrawItem = ItemDrawn
  end
end
