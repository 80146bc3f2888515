program Nested;

{ Types nested in a record or class, named through their owner
  (TOwner.TNested, TOwner<K, V>.TNested): the name uses the owner and the
  nested type, and an alias of it is the nested type. }

type
  TNode = record
    fKey: Integer;
    fSpare: Integer;  // expect REDU1
    fRank: Integer;
    property Key: Integer read fKey;
    property Rank: Integer read fRank;
  end;
  THelper = record
  type
    PN = ^TNode;
  end;
  PNode = THelper.PN;

  TPair<K, V> = record
    fKey: K;
    fValue: V;
    fCount: Integer;
    property Key: K read fKey;
    property Count: Integer read fCount;
    property Value: V read fValue;
  end;
  TPairHelper<K, V> = record
  type
    PPair = ^TPair<K, V>;
  end;
  TMap<K, V> = class
  private type
    PPair = TPairHelper<K, V>.PPair;
    TCursor = record
      At: PPair;
    end;
  public
    function KeyOf(P: Pointer): K;
    function ValueOf(const C: TCursor): V;
    function Top: PPair;
  end;

  TOuter = class
  public type
    TInner = class
    public
      procedure Run;
      class function Make: TInner;
    end;
  end;

  TUser = class
  private
    fInner: TOuter.TInner;
  public
    function Inner: TOuter.TInner;
  end;

  TPlain = record
  type
    TCount = Integer;
  end;

function First(P: Pointer): Integer;
begin
  Result := PNode(P).Key;
end;

function Second(P: PNode): Integer;
begin
  Result := P^.Key;
end;

function TMap<K, V>.KeyOf(P: Pointer): K;
begin
  Result := PPair(P).Key;
end;

function TMap<K, V>.ValueOf(const C: TCursor): V;
begin
  Result := C.At^.Value;
end;

function TMap<K, V>.Top: PPair;
begin
  Result := nil;
end;

function Head: PNode;
begin
  Result := nil;
end;

procedure TOuter.TInner.Run;
begin
  WriteLn('run');
end;

class function TOuter.TInner.Make: TInner;
begin
  Result := TInner.Create;
end;

function TUser.Inner: TOuter.TInner;
begin
  if fInner = nil then
    fInner := TOuter.TInner.Make;
  Result := fInner;
end;

procedure Count(N: TPlain.TCount);
var
  C: TPlain.TCount;
begin
  C := N;
  WriteLn(C);
end;

var
  U: TUser;
  M: TMap<Integer, string>;

begin
  WriteLn(First(nil), Second(nil));
  U := TUser.Create;
  U.Inner.Run;
  TOuter.TInner.Create.Run;
  M := TMap<Integer, string>.Create;
  WriteLn(M.KeyOf(nil));
  WriteLn(M.ValueOf(Default(TMap<Integer, string>.TCursor)));
  Count(3);
  { A function of a pointer type reaches the pointed-to members too. }
  WriteLn(Head.Rank, M.Top.Count);
end.
