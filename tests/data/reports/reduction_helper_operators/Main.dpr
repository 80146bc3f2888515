program Main;

uses
  Ops;

var
  V, W: TVal;
  D: Double;
begin
  D := 1.5;
  V := TMyDate(D);
  W := V;
  if V = W then
    WriteLn(V.Kind);
end.
