unit Many;

interface

var
  Hits: Integer;

procedure Tally;

implementation

procedure Tally;
begin
  Hits := Hits + 1;
  Hits := Hits + 2;
  Hits := Hits + 3;
  Hits := Hits + 4;
  Hits := Hits + 5;
  Hits := Hits + 6;
  Hits := Hits + 7;
  Hits := Hits + 8;
  Hits := Hits + 9;
  Hits := Hits + 10;
  Hits := Hits + 11;
  Hits := Hits + 12;
  Hits := Hits + 13;
  Hits := Hits + 14;
  Hits := Hits + 15;
  Hits := Hits + 16;
  Hits := Hits + 17;
  Hits := Hits + 18;
  Hits := Hits + 19;
  Hits := Hits + 20;
  Hits := Hits + 21;
  Hits := Hits + 22;
  Hits := Hits + 23;
  Hits := Hits + 24;
  Hits := Hits + 25;
  Hits := Hits + 26;
  Hits := Hits + 27;
  Hits := Hits + 28;
  Hits := Hits + 29;
  Hits := Hits + 30;
end;

end.
