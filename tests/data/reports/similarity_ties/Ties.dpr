program Ties;

var
  Rupert, Robert, Ruperd: Integer;
  Rabbit: Integer;

begin
  Rupert := 1;
  Robert := 2;
  Ruperd := 3;
  Rabbit := Rupert + Robert + Ruperd;
end.
