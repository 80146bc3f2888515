program Main;

// Constructors called through an object, and of classes that leave an
// abstract method without override; such classes themselves.

type
  TShape = class
    constructor Create;
    function Area: Double; virtual; abstract;
  end;

  TSquare = class(TShape)
    function Area: Double; override;
  end;

  TDraft = class(TShape)  // expect WARN39
    procedure Sketch;
  end;

  // Generic classes: an instance has its generic's overrides, and the
  // abstract methods of a generic ancestor are its instances' too.
  TLeaf<T> = class(TShape)
    function Area: Double; override;
  end;

  TBare<T> = class(TShape)  // expect WARN39
  end;

  TBaseOf<T> = class
    function Area: Double; virtual; abstract;
  end;

  // Its descendant, through an instance, overrides.
  TMid<T> = class(TBaseOf<T>)
  end;

  TFull<T> = class(TMid<T>)
    function Area: Double; override;
  end;

  TFixed = class(TBaseOf<Integer>)  // expect WARN39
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

function TLeaf<T>.Area: Double;
begin
  Result := 2;
end;

function TFull<T>.Area: Double;
begin
  Result := 3;
end;

procedure Generics;
begin
  TLeaf<Integer>.Create.Free;
  TFull<string>.Create.Free;
  TBare<Integer>.Create.Free;  // expect WARN26
  TBaseOf<Integer>.Create.Free;  // expect WARN26
  TMid<Byte>.Create.Free;  // expect WARN26
  TFixed.Create.Free;  // expect WARN26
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
  Generics;
end.
