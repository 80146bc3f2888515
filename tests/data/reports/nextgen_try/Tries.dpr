program Tries;
// Try..except statements whose try part calls nothing (the routine is
// listed), and try parts that may call.

type
  TCounter = class
    FCount: Integer;
    FName: string;
    procedure Bump;             // expect NEXT2
    procedure Rename;
    function Later(X: Integer): Integer; inline;
    property Count: Integer read FCount;
    function GetItem(I: Integer): Integer;
    property Items[I: Integer]: Integer read GetItem; default;
  end;

var
  Failed: Boolean;
  Obj: TCounter;

function Twice(X: Integer): Integer; inline;
begin
  Result := X * 2;
end;

function Named(X: Integer): string; inline;
begin
  Str(X, Result);
end;

procedure Poke(P: PInteger);    // expect NEXT2
begin
  try
    P^ := 0;
  except
    Failed := True;
  end;
end;

procedure PlainWork(P: PInteger);  // expect NEXT2
var
  Nums: array[0..3] of Integer;
  N: Integer;
begin
  N := 0;
  try
    Inc(N);
    Nums[N] := Twice(P^);
    if Assigned(P) and (Nums[1] > High(Nums)) then N := Ord(Failed);
  except
    N := -1;
  end;
  WriteLn(N);
end;

procedure TCounter.Bump;
begin
  try
    Inc(FCount);
  except
  end;
end;

procedure TCounter.Rename;
begin
  try
    FName := 'x';
  except
  end;
end;

procedure Calls;
begin
  try
    WriteLn('x');
  except
  end;
  try
    Failed := Obj.Count > 0;
  except
  end;
  try
    Failed := Obj is TCounter;
  except
  end;
  try
    Failed := Obj.FCount div 2 > 0;
  except
  end;
  try
    Obj := nil;
  except
  end;
  try
    with Obj do FCount := 1;
  except
  end;
  try
    Failed := Obj[0] > 0;
  except
  end;
  try
    Failed := Named(1) = '';
  except
  end;
  try
    Failed := Obj.Later(1) > 0;
  except
  end;
  try
    Failed := Unknown(1);
  except
  end;
  try
    raise TObject.Create;
  except
  end;
  try
    try
      Failed := True;
    finally
      WriteLn;
    end;
  except
  end;
  try
    Failed := True;
  finally
  end;
end;

function TCounter.GetItem(I: Integer): Integer;
begin
  Result := I;
end;

function TCounter.Later(X: Integer): Integer;
begin
  Result := X + 1;
end;

function Text: string;
begin
  Result := '';
  try
    Exit;
  except
  end;
end;

begin
  Poke(nil);
  PlainWork(nil);
  Obj := TCounter.Create;
  Obj.Bump;
  Obj.Rename;
  Calls;
  WriteLn(Text);
end.
