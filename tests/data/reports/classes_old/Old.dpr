program Old;

type
  TShape = class
    procedure Draw; virtual;
  end;

  TCircle = class(TShape)
    procedure Draw; virtual;
  end;

procedure TShape.Draw;
begin
end;

procedure TCircle.Draw;
begin
end;

begin
end.
