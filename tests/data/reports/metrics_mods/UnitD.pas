unit UnitD;

interface

var
  DValue: Integer;

implementation

end.
