program Generics;
type
  TFoo = class procedure Bar; constructor Create; end;
  TAliasFoo = TFoo;
  TEnum<T> = class function GetCurrent: T; property Current: T read GetCurrent; end;
  TBox<T> = class
    FItem: T;
    FList: TArray<T>;
    function Get: T;
    function GetEnumerator: TEnum<T>;
    property Item: T read FItem;
    property Items[I: Integer]: T read Get; default;
  end;
  TFooBox = TBox<TFoo>;
  TFooBoxes = class(TBox<TFoo>) end;
  TSub<U> = class(TBox<U>) end;
  TPair<K, V> = record Key: K; Value: V; end;
  TFooHelper = class helper (TObject) for TFoo procedure Baz; end;
procedure TFoo.Bar; begin end;
constructor TFoo.Create; begin end;
procedure TFooHelper.Baz; begin end;
function TEnum<T>.GetCurrent: T; begin end;
function TBox<T>.Get: T; begin Result := FItem; end;
function TBox<T>.GetEnumerator: TEnum<T>; begin end;
procedure Take(X: TFoo); overload; begin end;
procedure Take(X: Integer); overload; begin end;
var B: TFooBox; C: TFooBoxes; S: TSub<TFoo>; P: TPair<string, TBox<TFoo>>; A: TAliasFoo;
begin
  A := TAliasFoo.Create;
  for var X in B do X.Bar;
  for var Y in B.FList do Y.Baz;
  B[0].Bar;
  C.Item.Bar;
  S.Get.Bar;
  P.Value.Item.Bar;
  Take(B.Get);
  with C do Item.Bar;
end.
