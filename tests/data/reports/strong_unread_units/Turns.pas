unit Turns;

interface

procedure Rotate(Degrees: Integer);

implementation

procedure Rotate(Degrees: Integer);
begin
end;

end.
