unit U2;

interface

const
  D = 4;

implementation

var
  E: Integer;

initialization
  E := D;
end.
