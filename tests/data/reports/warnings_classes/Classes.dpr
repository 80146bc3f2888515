program Classes;

uses
  Shapes;

begin
  RunShapes;
end.
