program Main;

uses
  UnitA, Beta, alpha;

{ a comment line }
var
  G: Integer;

begin
  G := Twice(2) + BetaValue + AlphaValue;
  if G > 3 then
    G := 0;
end.
