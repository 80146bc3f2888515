program P;
uses U;
var I: Integer;
begin
  for I := 1 to 10 do ;
  repeat Inc(I) until I > 20;
  while I > 0 do Dec(I);
end.
