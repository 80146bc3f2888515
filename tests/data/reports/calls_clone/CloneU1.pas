unit CloneU1;

interface

var
  Total: Integer;

procedure Foo;
procedure Bar;

implementation

procedure Foo;
var
  I, N: Integer;
begin
  N := 0;
  for I := 1 to 10 do
    N := N + I;
  if N > 20 then
    N := N - 1;
  while N > 3 do
    N := N div 2;
  Total := Total + N;
end;

procedure Bar;
var
  I, Count: Integer;
begin
  Count := 0;
  for I := 1 to 10 do
    Count := Count + I;
  if Count > 20 then
    Count := Count - 1;
  while Count > 3 do
    Count := Count div 2;
  Total := Total + Count;
end;

end.
