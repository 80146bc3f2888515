program Main;
// Forward declarations name the type that the full declaration below
// completes: each type is judged once, where it is declared in full.

type
  IShape = interface;
  Drawable = interface;
  TCanvasLink = class;

  TShapes = array of IShape;

  IShape = interface
    procedure Draw;
  end;

  Drawable = interface               // expect CONV4
    procedure Paint;
  end;

  TCanvasLink = class
    Shapes: TShapes;
  end;

  Painter = class(TInterfacedObject, IShape, Drawable)  // expect CONV1
  public
    procedure Draw;
    procedure Paint;
  end;

procedure Painter.Draw;
begin
end;

procedure Painter.Paint;
begin
end;

var
  Link: TCanvasLink;
  Shape: IShape;
  Drawn: Drawable;

begin
  Link := TCanvasLink.Create;
  Shape := Painter.Create;
  Drawn := Painter.Create;
  Shape.Draw;
  Drawn.Paint;
  Link.Free;
end.
