unit U2;

interface

implementation

var
  Started: Boolean;

initialization
  Started := True;
end.
