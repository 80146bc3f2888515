program Main;
// Assert is System's routine, taking a Boolean and an optional message:
// every unit is found, so nothing here is possibly read or set by a
// routine the run does not know.

procedure Check(const Values: array of Integer);
var
  Index: Integer;
  Ready: Boolean;
  Note: string;
  Missing: Integer;        // expect WARN3 Missing, WARN7 Missing
  Limit: Integer;
begin
  Index := High(Values);
  Assert(Index > -1);
  Ready := Length(Values) > 1;
  Assert(Ready);
  Note := 'empty';
  Assert(Length(Values) > 0, Note);
  Assert(Missing = 0, 'never set');
  Limit := 3;
  Assert(0 < Limit);
end;

begin
  Check([1, 2]);
end.
