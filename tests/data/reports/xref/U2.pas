unit U2;

interface

var
  Total: Integer;

implementation

{$I Part.inc}

initialization
  Total := 0;
  Bump;
end.
