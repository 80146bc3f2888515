program CaseMain;
// Letter case used inconsistently.
uses
  Utils in 'Utils.pas',
  utilsb in 'UtilsB.pas';

var
  Count: Integer;  // expect INCA1
  Total: Integer;  // expect INCA2

procedure Sum;
var
  TOTAL: Integer;  // expect INCA2
begin
  TOTAL := 1;
  count := TOTAL;
end;

procedure Twice;
var
  Same: Integer;
begin
  Same := 0;
  WriteLn(Same);
end;

procedure Again;
var
  Same: Integer;
  Hidden: Integer;  // CVXOFF INCA2
begin
  Same := 0;
  Hidden := Same;
  WriteLn(Hidden);
end;

begin
  Count := 0;
  Total := Count;
  Sum;
  Twice;
  Again;
  Helper;
  Other;
end.
