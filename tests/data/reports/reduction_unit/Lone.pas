unit Lone;
// Analysed alone: its users are not parsed, so an interfaced routine nobody
// here calls is not known to be unused; a local one is.

interface

procedure Exported;

implementation

procedure Exported;
var
  Scratch: Integer;  // expect REDU1 Scratch, REDU24 Scratch
begin
end;

end.
