unit U1;
interface
var X: Integer;
procedure P(var A: Integer);
implementation
procedure P(var A: Integer);
begin
  A := X;
end;
procedure Q;
begin
  X := 1;
  P(X);
end;
end.
