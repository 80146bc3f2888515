unit alpha;

interface

function AlphaValue: Integer;

implementation

function AlphaValue: Integer;
begin
  Result := 2;
end;

end.
