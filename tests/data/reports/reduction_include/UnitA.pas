unit UnitA;

interface

{$I Shared.inc}

procedure Run;

implementation

{$I Local.inc}

var
  Point: TSharedPoint;

procedure Run;
begin
  Point.X := UsedInA + UsedInBoth;
  WriteLn(Point.X);
end;

end.
