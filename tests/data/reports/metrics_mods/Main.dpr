program Main;

uses
  UnitA, UnitC, UnitD, Missing;

begin
  AValue := 1;
  CValue := 2;
end.
