unit Pairs;
// Two generic types of one name, told apart by their numbers of type
// parameters.

interface

type
  TPair<T, U> = class
  private
    FFirst: T;
    FSecond: U;
  public
    constructor Create(const AFirst: T; const ASecond: U);
    function First: T;
    function Second: U;
  end;

  TPair<T> = class(TPair<T, Pointer>)
  private
    FCount: Integer;
  public
    constructor Create(const AFirst: T);
    function Count: Integer;
  end;

{$I Sizes.inc}

implementation

constructor TPair<T, U>.Create(const AFirst: T; const ASecond: U);
begin
  FFirst := AFirst;
  FSecond := ASecond;
end;

function TPair<T, U>.First: T;
begin
  Result := FFirst;
end;

function TPair<T, U>.Second: U;
begin
  Result := FSecond;
end;

constructor TPair<T>.Create(const AFirst: T);
begin
  inherited Create(AFirst, nil);
  FCount := 1;
end;

function TPair<T>.Count: Integer;
begin
  Result := FCount;
end;

end.
