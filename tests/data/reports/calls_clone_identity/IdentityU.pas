unit IdentityU;

interface

var
  Total: Integer;
  WideTotal: Int64;

procedure Foo;
procedure Bar;
procedure Wide;

implementation

// Bar is Foo with other names: a clone.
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

// Wide reads as Foo but its variables are of another type: the
// identifiers stand for what they resolve to, so it is no exact clone.
procedure Wide;
var
  I: Integer;
  W: Int64;
begin
  W := 0;
  for I := 1 to 10 do
    W := W + I;
  if W > 20 then
    W := W - 1;
  while W > 3 do
    W := W div 2;
  WideTotal := WideTotal + W;
end;

end.
