program Memory;
// Local objects freed outside a try statement (MEMO1), and the locals that
// are not listed.
uses
  Forms in 'Forms.pas',
  MemoryObjects in 'MemoryObjects.pas',
  MemoryForm in 'MemoryForm.pas';

procedure CallBetween;
var
  Worked: TThing;          // expect MEMO1 Worked
begin
  Worked := TThing.Create;
  Worked.Run;
  Worked.Free;
end;

procedure FreedOnTheNextLine;
var
  Quick: TThing;
begin
  Quick := TThing.Create;
  Quick.Free;
end;

procedure AllOnOneLine;
var
  Crammed: TThing;          // expect MEMO1 Crammed
begin
  Crammed := TThing.Create; Crammed.Run; Crammed.Free;
end;

procedure Guarded;
var
  Safe: TThing;
begin
  Safe := TThing.Create;
  try
    Safe.Run;
  finally
    Safe.Free;
  end;
end;

procedure FreedOnError;
var
  Risky: TThing;
begin
  Risky := TThing.Create;
  try
    Risky.Run;
  except
    Risky.Free;
    raise;
  end;
end;

procedure ProtectedAndNot;
var
  Both: TThing;            // expect MEMO1 Both
begin
  Both := TThing.Create;
  try
    Both.Run;
  except
    Both.Free;
    raise;
  end;
  Both.Run;
  Both.Free;
end;

procedure Borrowed(Source: TThing);
var
  Alias: TThing;           // freed, but not created here
begin
  Alias := Source;
  Alias.Run;
  Alias.Free;
  Source.Free;
end;

function Keep(Thing: TThing): TThing;
begin
  Result := Thing;
end;

procedure Wrapped;
var
  Given: TThing;           // holds what Keep returns
begin
  Given := Keep(TThing.Create);
  Given.Run;
  Given.Free;
end;

procedure Nilled;
var
  Gone: TThing;            // expect MEMO1 Gone
begin
  Gone := TThing.Create;
  Gone.Run;
  FreeAndNil(Gone);
end;

procedure CreatedOnAHiddenLine;
var
  Hidden: TThing;
begin
  Hidden := TThing.Create;  // CVXOFF
  Hidden.Run;
  Hidden.Free;
end;

procedure FreedOnAHiddenLine;
var
  Unseen: TThing;
begin
  Unseen := TThing.Create;
  Unseen.Run;
  Unseen.Free;  // CVXOFF
end;

procedure HiddenCreateComesFirst;
var
  Twice: TThing;           // expect MEMO1 Twice
begin
  Twice := TThing.Create;  // CVXOFF
  Twice.Free;
  Twice := TThing.Create;
  Twice.Run;
end;

procedure MarkedDeclarations;
var
  NotInMemo1: TThing;      { CVXOFF MEMO1 }
  OnlyMemo2Off: TThing;    { CVXOFF MEMO2 } // expect MEMO1 OnlyMemo2Off
begin
  NotInMemo1 := TThing.Create;
  NotInMemo1.Run;
  NotInMemo1.Free;
  OnlyMemo2Off := TThing.Create;
  OnlyMemo2Off.Run;
  OnlyMemo2Off.Free;
end;

procedure FreeSpread;
begin
  Spread.Run; Spread.Free;
end;

procedure FreedThroughWith;
var
  Held: TThing;            // expect MEMO1 Held
  Kept: TThing;
begin
  Held := TThing.Create;
  with Held do
  begin
    Run;
    Free;
  end;
  Kept := TThing.Create;
  try
    with Kept do
      Run;
  finally
    with Kept do
      Free;
  end;
end;

var
  Owner: TOwner;           // expect MEMO2 Owner
begin
  Owner := TOwner.Create(nil);
  CallBetween;
  Owner.Clear;
  Owner.Free;
end.
