program Calls;
// Calls of the methods of generic types in the ways code makes them: through
// an instance, a with, a property, a class function, a generic method, a
// record, a function result and a descendant of an instance.

type
  TBox<T> = class
  private
    FVal: T;
    function GetVal: T;
    procedure SetVal(const A: T);
  public
    constructor Create(const A: T);
    function Twice: T;
    procedure Show;
    class function Make(const A: T): TBox<T>;
    function Map<R>(const D: R): R;
    property Val: T read GetVal write SetVal;
  end;

  THolder = class
    FBox: TBox<string>;
    function Box: TBox<string>;
  end;

  TPair<K, V> = record
    Key: K;
    Value: V;
    function ToText: string;
  end;

  TIntBox = class(TBox<Integer>)
    procedure Extra;
  end;

constructor TBox<T>.Create(const A: T);
begin
  FVal := A;
end;

function TBox<T>.GetVal: T;
begin
  Result := FVal;
end;

procedure TBox<T>.SetVal(const A: T);
begin
  FVal := A;
end;

function TBox<T>.Twice: T;
begin
  Result := FVal;
end;

procedure TBox<T>.Show;
begin
end;

class function TBox<T>.Make(const A: T): TBox<T>;
begin
  Result := TBox<T>.Create(A);
end;

function TBox<T>.Map<R>(const D: R): R;
begin
  Result := D;
end;

function THolder.Box: TBox<string>;
begin
  Result := FBox;
end;

function TPair<K, V>.ToText: string;
begin
  Result := '';
end;

procedure TIntBox.Extra;
begin
end;

var
  B: TBox<Integer>;
  H: THolder;
  P: TPair<Integer, string>;
  I: TIntBox;
begin
  B := TBox<Integer>.Make(1);
  B.Val := 2;
  WriteLn(B.Val);
  with B do
    Twice;
  H := THolder.Create;
  H.FBox := TBox<string>.Create('a');
  H.Box.Show;
  WriteLn(P.ToText);
  WriteLn(B.Map<string>('x'));
  I := TIntBox.Create(3);
  I.Extra;
  P.Key := 1;
  P.Value := 'v';
  WriteLn(P.Key, P.Value, I.FVal);
end.
