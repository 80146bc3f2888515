program Main;

uses
  Grids;

begin
  MakeGrid;
end.
