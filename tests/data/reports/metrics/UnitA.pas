unit UnitA;

interface

const
  Limit = 5;

type
  TShape = class
    FWidth, FHeight: Integer;
    function Area: Integer;
    procedure Grow(Amount: Integer);
  end;

var
  ShapeCountWithAVeryLongName: Integer;

function Twice(A: Integer): Integer;

implementation

// Doubles A.
function Twice(A: Integer): Integer;
begin
  if (A > 0) and (A < Limit) then
    Result := A * 2
  else
    Result := 0;
end;

function TShape.Area: Integer;
begin
  Result := FWidth * FHeight;
end;

procedure TShape.Grow(Amount: Integer);
var
  I: Integer;
begin
  I := 0;
  while I < Amount do
  begin
    FWidth := FWidth + 1;
    Inc(I);
  end;
end;

end.
