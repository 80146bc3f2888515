unit Shapes;

interface

type
  TStringGrid = class
  end;

procedure Rotate(Degrees: Integer);

implementation

procedure Rotate(Degrees: Integer);
begin
end;

end.
