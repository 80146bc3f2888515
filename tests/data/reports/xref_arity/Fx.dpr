program Fx;

type
  TBox<T, U> = class
  private
    FVal: T;
    function Conv(const A): Pointer;
  public
    constructor Create(const AVal: T); virtual;
    function Get: T;
  end;

  TBox<T> = class(TBox<T, Pointer>)
  public
    constructor Create(const AVal: T); override;
  end;

  TPlain = class
    function Get: Integer;
  end;

function TBox<T, U>.Conv(const A): Pointer;
begin
  Result := Pointer(A);
end;

constructor TBox<T, U>.Create(const AVal: T);
begin
  FVal := AVal;
  Conv(FVal);
end;

function TBox<T, U>.Get: T;
begin
  Conv(FVal);
  Result := FVal;
end;

constructor TBox<T>.Create(const AVal: T);
begin
  inherited Create(AVal);
end;

function TPlain.Get: Integer;
begin
  Result := 1;
end;

var
  B: TBox<Integer, Integer>;
  P: TPlain;
begin
  B := TBox<Integer, Integer>.Create(1);
  WriteLn(B.Get);
  P := TPlain.Create;
  WriteLn(P.Get);
end.
