program Main;
// A bracketed argument builds an open array or a set: it chooses the
// overload of that parameter.

type
  TItem = record
    Value: Integer;
  end;

  TItems = class
  public
    class function Total(Value: Integer): Integer; overload;  // expect REDU1 Total, REDU1 Value
    class function Total(Item: TItem): Integer; overload;
    class function Total(const Items: array of TItem): Integer; overload;
  end;

function Make(Value: Integer): TItem;
begin
  Result.Value := Value;
end;

class function TItems.Total(Value: Integer): Integer;
begin
  Result := 0;
end;

class function TItems.Total(Item: TItem): Integer;
begin
  Result := Total([Item]);
end;

class function TItems.Total(const Items: array of TItem): Integer;
var
  I: Integer;
begin
  Result := 0;
  for I := Low(Items) to High(Items) do
    Inc(Result, Items[I].Value);
end;

var
  Sum: Integer;

begin
  Sum := TItems.Total(Make(1));
  Sum := Sum + TItems.Total(Make(2));
  WriteLn(Sum);
end.
