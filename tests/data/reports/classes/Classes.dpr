program Classes;

uses
  Shapes in 'Shapes.pas',
  Remote in 'Remote.pas';

var
  P: TPoint;
begin
  Outside(nil);
  P.X := 1;  { a record field set by the main block }
end.
