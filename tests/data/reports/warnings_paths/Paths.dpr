program Paths;

uses
  SysUtils,
  PathsUnit in 'PathsUnit.pas';

var
  Total: Integer;

begin
  Total := 0;
  Straight;
  Branches(nil);
  Loops(3);
  Handlers;
  Captured;
  Withs(True);
  Selector(Total);
end.
