program Main;

var
  G: Integer;

begin
  G := 1;
end.
