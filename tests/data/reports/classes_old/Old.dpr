program Old;

type
  TShape = class
    procedure Draw; virtual;
  end;

  TCircle = class(TShape)
    procedure Draw; virtual;
  end;

  TThing = class
    constructor Create;
  end;

constructor TThing.Create;
begin
end;

procedure TShape.Draw;
begin
end;

procedure TCircle.Draw;
begin
end;

begin
end.
