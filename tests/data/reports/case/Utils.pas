unit Tools;  // expect INCA3

interface

procedure Helper;

implementation

procedure Helper;
var
  HIDDEN: Integer;
begin
  HIDDEN := 0;
  WriteLn(HIDDEN);
end;

end.
