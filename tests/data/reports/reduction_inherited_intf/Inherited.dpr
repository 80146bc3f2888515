program Inherited;
// An interface listed on a descendant class may be met by methods its
// ancestor declares: those methods are used through the interface.

type
  IClipboard = interface
    function CanCopy: Boolean;
    procedure CopyToClipboard;
  end;

  TBaseFrame = class(TInterfacedObject)
  public
    function CanCopy: Boolean;
    procedure CopyToClipboard;
    procedure Unused;  // expect REDU1 Unused
  end;

  TPreviewFrame = class(TBaseFrame, IClipboard)
  end;

function TBaseFrame.CanCopy: Boolean;
begin
  Result := True;
end;

procedure TBaseFrame.CopyToClipboard;
begin
  WriteLn('copied');
end;

procedure TBaseFrame.Unused;
begin
  WriteLn('unused');
end;

var
  Clipboard: IClipboard;
begin
  Clipboard := TPreviewFrame.Create;
  if Clipboard <> nil then
    WriteLn('made');
end.
