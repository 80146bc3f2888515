program Reduce;
// Identifiers never used: an unused local, an unused interfaced routine of a
// unit, and the uses that keep others off the list.
uses
  ReduceUtils in 'ReduceUtils.pas';

procedure Work;
var
  I: Integer;       // expect REDU1 I
  Used: Integer;
begin
  Used := 1;
  WriteLn(Used);
end;

procedure NeverCalled;  // expect REDU1 NeverCalled
begin
end;

begin
  Work;
  CalledHelper;
end.
