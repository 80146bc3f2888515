unit Other;

interface

{$I Sizes.inc}

function Kilos(N: Integer): Int64;

implementation

function Kilos(N: Integer): Int64;
begin
  Result := N * SIZE_KB;
end;

end.
