unit U6;

interface

var
  U6Value: Integer;

implementation

end.
