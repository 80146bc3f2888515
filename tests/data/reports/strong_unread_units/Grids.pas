unit Grids;
// Its interface names TStringGrid from a unit the run does not find; its
// implementation uses a unit that declares a TStringGrid of its own. Only
// what the run read can be ambiguous.

interface

uses
  VclGrids;

type
  TGridLink = record
    Grid: TStringGrid;
  end;

procedure MakeGrid;

implementation

uses
  Shapes, Turns;

procedure MakeGrid;
begin
  TStringGrid.Create;
  Rotate(90);                      // expect STWA2
end;

end.
