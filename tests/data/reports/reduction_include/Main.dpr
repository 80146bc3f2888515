program Main;
// Two units include one file: its declarations are one declaration each for
// the rules that judge use, listed once, at the include file's line.

uses
  UnitA, UnitB;

begin
  WriteLn(UnitB.SeenOutside);
  UnitA.Run;
  UnitA.Run;
  UnitB.Run;
  UnitB.Run;
end.
