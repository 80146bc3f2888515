program App;

uses
  UnitA in 'UnitA.pas',
  UnitB in 'UnitB.pas';

var
  Unused: Integer;

begin
  Writeln(UnitA.Twice(UnitB.Base));
end.
