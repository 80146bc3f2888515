program Main;
// The default section of a class with run-time type information ({$M+},
// TPersistent and what descends from it, every form and frame) is
// published: its members are found by name at run time.

uses
  Classes, Forms,  // not found
  Shapes;

begin
  Shapes.Run;
end.
