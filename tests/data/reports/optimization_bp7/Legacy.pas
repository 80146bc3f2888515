program Legacy;
{ Borland Pascal 7 has no override directive: a virtual method may redeclare
  an inherited one, so its parameter list is never judged. }

type
  TShape = object
    constructor Init;
    procedure Draw(S: string); virtual;
    procedure Name(S: string);          { expect OPTI1 S }
  end;
  TBox = object(TShape)
    procedure Draw(S: string); virtual;
  end;

constructor TShape.Init;
begin
end;

procedure TShape.Draw(S: string);
begin
  WriteLn(S);
end;

procedure TShape.Name(S: string);
begin
  WriteLn(S);
end;

procedure TBox.Draw(S: string);
begin
  WriteLn(S);
end;

procedure Show(S: string);              { expect OPTI1 S }
begin
  WriteLn(S);
end;

var
  Box: TBox;
begin
  Box.Init;
  Box.Draw('b');
  Box.Name('n');
  Show('s');
end.
