program Main;

type
  TColor = (cRed, cGreen);
  TColors = set of TColor;
  TPoint = record
    X, Y: Integer;
  end;
  PPoint = ^TPoint;
  TThing = class
    FColor: TColor;
    FPoint: TPoint;
  end;

var
  Colors: TColors;
  Point: TPoint;
  PointRef: PPoint;
  Thing: TThing;
  Items: array[1..3] of Integer;

procedure Show(const P: TPoint; C: TColor);
begin
  if C = cRed then
    Writeln(P.X);
end;

begin
  Thing := TThing.Create;
  Colors := [cRed];
  Items[1] := 0;
  Point.X := 1;
  PointRef := @Point;
  Show(Point, cGreen);
end.
