program One;
// One name only: nothing to compare.
var
  Single: Integer;
begin
  Single := 1;
  WriteLn(Single);
end.
