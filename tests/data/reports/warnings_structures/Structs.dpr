program Structs;

uses
  SysUtils;

type
  TWorker = class
    procedure Run;
  end;

procedure Log(const S: string);
begin
  WriteLn(S);
end;

procedure Blocks(Flag: Boolean);
begin
  if Flag then begin end;
  if not Flag then
  begin

  end;
  if Flag then
  begin
    // wait for the next event
  end;
  if Flag then begin {nothing} end;
  if Flag then begin Log('x') end;
  if Flag then begin end;  // a note after the end
  if Flag then begin {$IFDEF NEVER_DEFINED} Log('y'); {$ENDIF} end;
  if Flag then
  begin
{$IFDEF NEVER_DEFINED}
    Log('z');
{$ENDIF}
  end;
  if Flag then begin {$R+} end;
  if Flag then
  begin
  {$IFNDEF NEVER_DEFINED}
  {$ENDIF}
  end;
end;

procedure Handlers;
begin
  try
    Log('a');
  except
  end;
  try
    Log('b');
  except
    // ignored on purpose
  end;
  try
    Log('c');
  except
    on E: Exception do Log(E.Message)
  end;
  try
    Log('d');
  except on E: Exception do ;
  end;
end;

procedure TWorker.Run;
var
  P: TObject;
begin
  P := TObject.Create;
  try
    Log('e');
  finally
  end;
  try
    Log('f');
  finally
    { freed by the owner }
  end;
  try
    Log('g');
  finally
    P.Free;
  end;
end;

procedure Cases(N: Integer);
begin
  case N of
    1: ;
    2: Log('two');
    3: { reserved } ;
    4:
      ;
  else
    Log('other');
  end;
  case N of
    5: Log('five');
    6:
  else
    Log('other');
  end;
end;

begin
  Blocks(True);
  Handlers;
  TWorker.Create.Run;
  Cases(1);
end.
