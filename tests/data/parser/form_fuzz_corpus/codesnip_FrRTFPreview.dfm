inherited RTFPreviewFrame: TRTFPreviewFrame
  inherited pnlView: TPanel
    object reView: TRichEdit
      Left = 1
      Top = 1
      Width = 318
      Height = 238
      Align = alClient
      BevelInner = bvNone
      BevelOuter = bvNone
      BorderStyle = bsNone
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clWindowText
      Font.Height = -12
      Font.Name = 'Courier New'
      Font.Style = []
      ParentFont = False
      ReadOnly = True
      ScrollBars = ssBoth
      TabOrder = 0
      WordWrap = False
    end
  end
end
