program P;
use`s U;
var I: Integer;
beg=in
  for I := 1 to 10P;
use`s U~;
var I: Integer;
be dm ;
  reapet Inc(I) until I > ÉÏÄõ  wÄõ  whi> 0 do De 0;);
end.
