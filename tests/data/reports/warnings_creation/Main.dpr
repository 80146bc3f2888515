program Main;

// Constructors called through an object, and of classes that leave an
// abstract method without override.

type
  TShape = class
    constructor Create;
    function Area: Double; virtual; abstract;
  end;

  TSquare = class(TShape)
    function Area: Double; override;
  end;

  TDraft = class(TShape)
    procedure Sketch;
  end;

constructor TShape.Create;
begin
end;

function TSquare.Area: Double;
begin
  Result := 1;
end;

procedure TDraft.Sketch;
begin
end;

// Made in two steps, as a form is: the memory first, then the constructor.
procedure TwoSteps;
var
  Square: TSquare;
begin
  Square := TSquare(TSquare.NewInstance);
  Square.Create;
  Square.Free;
end;

procedure Build;
var
  Shape: TShape;
  Square: TSquare;
begin
  Square.Create;  // expect WARN24
  Shape := TShape.Create;  // expect WARN26
  Shape.Free;
  Shape := TDraft.Create;  // expect WARN26
  Shape.Free;
end;

begin
  TwoSteps;
  Build;
end.
