unit CloneU2;

interface

procedure Baz;

implementation

uses
  CloneU1;

procedure Baz;
var
  I, K: Integer;
begin
  K := 0;
  for I := 1 to 10 do
    K := K + I;
  if K > 20 then
    K := K - 1;
  while K > 3 do
    K := K div 2;
  Total := Total + K;
end;

end.
