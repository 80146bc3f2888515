unit QualityWarn;

interface

type
  TPairOf<T> = record              // used only in the implementation
    First, Second: T;
  end;

var
  WarnTotal: Integer;              // used only in the implementation

implementation

procedure Accumulate;
var
  Pair: TPairOf<Integer>;
begin
  Pair.First := 1;
  Pair.Second := 2;
  WarnTotal := WarnTotal + Pair.First + Pair.Second;
end;

initialization
  Accumulate;
end.
