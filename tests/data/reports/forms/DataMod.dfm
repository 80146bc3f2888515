object Data: TData
  Left = 0
  Top = 0
  Height = 150
  Width = 215
  object Table1: TDataSet
    BeforeOpen = DoOpen
    AfterClose = NoSender
    AfterPost = Missing
  end
end
