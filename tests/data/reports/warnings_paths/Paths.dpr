program Paths;

uses
  SysUtils,
  PathsUnit in 'PathsUnit.pas';

begin
  Straight;
  Branches(nil);
  Loops(3);
  Handlers;
  Captured;
  Withs(True);
end.
