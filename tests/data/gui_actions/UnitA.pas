unit UnitA;

interface

function Twice(Value: Integer): Integer;

implementation

function Twice(Value: Integer): Integer;
var
  Local: Integer;
begin
  Result := Value * 2;
end;

end.
