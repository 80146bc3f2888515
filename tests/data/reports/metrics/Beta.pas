unit Beta;

interface

function BetaValue: Integer;

implementation

function BetaValue: Integer;
begin
  Result := 1;
end;

end.
