program Misc;
// Thread variables, case statements over enumerated types and with statements.

uses
  Stubs,
  MiscForm in 'MiscForm.pas', BaseForm, ChildForm;

type
  TShape = (skCircle, skSquare, skTriangle);
  TPoint = record
    X, Y: Integer;
  end;
  TRound = skCircle..skSquare; TEntry = record Name: string; Size: Integer; end;

const
  kFirstShape = skCircle;

threadvar
  LastError: string;     // expect WARN25 LastError
  Depth: Integer; Entry: TEntry; Spot: TPoint;  // expect WARN25 Entry
  Pending: array of string;  // expect WARN25 Pending
  Handler: IInterface;   // expect WARN25 Handler
  Names: array of string;

procedure Fail;
begin
  LastError := 'failed';
  Inc(Depth); Entry.Name := 'x'; Spot.X := 1;
  Handler := nil;
  SetLength(Pending, 1);
  WriteLn(Length(Names));
end;

procedure Draw(Shape: TShape);
begin
  case Shape of  // expect WARN57
    skCircle: WriteLn('circle');
    skSquare: WriteLn('square');
  end;
  case Shape of
    skCircle: WriteLn('circle');
  else
    WriteLn('other');
  end;
  case Shape of
    skCircle..skSquare: WriteLn('round or square');
    skTriangle: WriteLn('triangle');
  end;
  case Ord(Shape) of
    0: WriteLn('first');
  end;
  case Shape of
    kFirstShape: WriteLn('first');
  end;
end;

procedure Move(var P: TPoint);
var
  X: Integer;
begin
  X := 1;
  with P do
    Y := X;  // expect WARN38
  with P do
    Y := 2;
end;

// A subrange selector: its labels cover all of it.
procedure DrawRound(Shape: TRound);
begin
  case Shape of
    skCircle: WriteLn('circle');
    skSquare: WriteLn('square');
  end;
end;

procedure Close(Closed: Boolean);
begin
  try
    WriteLn('saving');
  finally
    if not Closed then
      raise Exception.Create('not closed');  // expect WARN21
    try
      raise Exception.Create('handled');
    except
      raise;  // expect WARN21
    end;
    try
      raise Exception.Create('handled');
    except
      WriteLn('handled');
    end;
    try
      try
        raise Exception.Create('handled further out');
      finally
        WriteLn('inner');
      end;
    except
      WriteLn('handled');
    end;
  end;
  try
    raise Exception.Create('in a try part');
  finally
    WriteLn('done');
  end;
end;

function Check(Count: Integer; var Flag: Boolean): Boolean;
var
  Found: Boolean;
begin
  if Count > 0 then  // expect REDU16
    Found := True
  else
    Found := False;
  if Count > 1 then Flag := False else flag := True;  // expect REDU16
  if Count > 2 then
    Found := True
  else
    Flag := False;
  if Count > 3 then
  begin
    Found := True;
  end
  else
    Found := False;
  if Count > 4 then
    Found := True
  else
    Found := True;
  Result := Found;
end;

procedure Post(Handle: NativeInt; Data: NativeUInt; Count: Integer);
begin
  WriteLn(Handle, Data, Count);
end;

// On a 64-bit target a 32-bit cast of a pointer-sized value cuts it.
procedure Send(Obj: TObject; Buf: Pointer; N: Integer);
begin
  Post(Integer(Obj), 0, 1);  // expect WARN63
  Post(0, Cardinal(@N), 1);  // expect WARN63
  Post(0, NativeUInt(Buf), 1);
  Post(0, 0, Integer(Buf));
  Post(Integer(N), 0, 1);
  Post(Integer(Obj.ClassType), 0, 1);
end;

// An Exit in the try part leaves through the finally part, which is sound.
procedure Finish(Done: Boolean);
begin
  try
    if Done then
      Exit;
  finally
    if not Done then
      Exit;  // expect WARN20
  end;
end;

// A marker on the case line hides the finding.
procedure Quiet(Shape: TShape);
begin
  case Shape of  // CVXOFF WARN57
    skCircle: WriteLn('circle');
  end;
end;

var
  P: TPoint;
  Flag: Boolean;

begin
  Fail;
  Draw(skCircle);
  Move(P);
  Close(False);
  Check(1, Flag);
  Send(nil, nil, 0);
  Finish(True);
  Quiet(skCircle);
end.
