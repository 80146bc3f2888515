program Flow;
// Local variables set and read once, and assignments overwritten before
// any read.

type
  TThing = class
  end;

function Compute: Integer;
begin
  Result := 3;
end;

procedure Once;
var
  Value: Integer;                                      // expect REDU4 Value
  Looped: Integer;
  Guarded: Integer;
  Thing: TThing;
  Twice: Integer;
  I: Integer;
  Saved: Boolean;
  Flag: Boolean;
  Passed: Integer;                                     // expect REDU5 Passed
begin
  Passed := Compute;
  UnseenRoutine(Passed);
  Flag := True;
  Saved := Flag;
  Flag := False;
  WriteLn(Flag, Saved);
  Value := Compute;
  WriteLn(Value);
  Looped := Compute;
  for I := 1 to 2 do
    WriteLn(Looped);
  if I > 0 then
    Guarded := 1;
  WriteLn(Guarded);
  Thing := TThing.Create;
  Thing.Free;
  Twice := 1;
  WriteLn(Twice);
  WriteLn(Twice);
end;

procedure Overwritten;
var
  Dead: Integer;                                       // expect REDU6 Dead
  Kept: Integer;
  Branch: Integer;
  Shared: Integer;
  Thing: TThing;
  Pair: array[0..1] of Char;

  procedure Show;
  begin
    WriteLn(Shared);
  end;

begin
  Dead := 1;
  Dead := 2;
  WriteLn(Dead);
  Kept := 1;
  WriteLn(Kept);
  Kept := 2;
  WriteLn(Kept);
  Branch := 1;
  if Dead > 1 then
    Branch := 2;
  WriteLn(Branch);
  Shared := 1;
  Show;
  Shared := 2;
  Show;
  Pair[0] := 'a';
  Pair[1] := #0;
  WriteLn(Pair);
  Thing := nil;
  try
    Thing := TThing.Create;
  finally
    Thing.Free;
  end;
end;

begin
  Once;
  Overwritten;
end.
