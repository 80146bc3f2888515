program Main;
// Variables set twice in a row, passed on between the two assignments.
// UnseenRoutine and UnseenFunction are declared nowhere the run looks.

procedure Take(Value: Integer);
begin
  WriteLn(Value);
end;

procedure Bump(var Value: Integer);
begin
  Value := Value + 1;
end;

procedure Work;
var
  Maybe: Integer;                                      // expect REDU7 Maybe
  Known: Integer;
  Changed: Integer;
  Dead: Integer;                                       // expect REDU6 Dead
  Late: Integer;
  Early: Integer;
  Branch: Integer;
  Text: string;
  Mixed: Integer;
  Twice: Integer;                                      // expect REDU7 Twice
  Shared: Integer;

  procedure Show;
  begin
    WriteLn(Shared);
  end;

begin
  Maybe := 1;
  UnseenRoutine(Maybe);
  Maybe := 2;
  WriteLn(Maybe);
  Known := 1;
  Take(Known);
  Known := 2;
  WriteLn(Known);
  Changed := 1;
  Bump(Changed);
  Changed := 2;
  WriteLn(Changed);
  Dead := 1;
  Dead := 2;
  WriteLn(Dead);
  Late := 1;
  Late := UnseenFunction(Late);
  WriteLn(Late);
  Early := UnseenFunction(Early);
  UnseenRoutine(Early);
  Early := 2;
  WriteLn(Early);
  Branch := 1;
  UnseenRoutine(Branch);
  if Dead > 0 then
    Branch := 2;
  WriteLn(Branch);
  Text := 'a';
  UnseenRoutine(Text);
  Text := 'b';
  WriteLn(Text);
  Mixed := 1;
  UnseenRoutine(Mixed);
  WriteLn(Mixed);
  Mixed := 2;
  WriteLn(Mixed);
  Twice := 1;
  UnseenRoutine(Twice);
  UnseenRoutine(Twice);
  Twice := 2;
  WriteLn(Twice);
  Shared := 1;
  UnseenRoutine(Shared);
  Shared := 2;
  Show;
end;

begin
  Work;
end.
