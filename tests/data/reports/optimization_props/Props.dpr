program Props;
// Array properties that methods of their own class use.

type
  TList3 = class
  private
    FItems: array[0..2] of Integer;
    function GetItem(I: Integer): Integer;
    procedure SetItem(I: Integer; V: Integer);
  public
    function Sum: Integer;
    procedure Clear;
    property Items[I: Integer]: Integer read GetItem write SetItem;   // expect OPTI4 Items
  end;
  TBag = class
  private
    FValues: array[0..2] of Integer;
    function GetValue(I: Integer): Integer;
  public
    function First: Integer;
    property Values[I: Integer]: Integer read GetValue;
    property Count: Integer read FValues[0];
  end;

function TList3.GetItem(I: Integer): Integer;
begin
  Result := FItems[I];
end;

procedure TList3.SetItem(I: Integer; V: Integer);
begin
  FItems[I] := V;
end;

function TList3.Sum: Integer;
var
  I: Integer;
begin
  Result := 0;
  for I := 0 to 2 do
    Result := Result + Items[I];
end;

procedure TList3.Clear;
begin
  FItems[0] := 0;
end;

function TBag.GetValue(I: Integer): Integer;
begin
  Result := FValues[I];
end;

function TBag.First: Integer;
begin
  Result := FValues[0] + Count;
end;

var
  L: TList3;
  B: TBag;
begin
  L := TList3.Create;
  L.Clear;
  WriteLn(L.Sum, L.Items[1]);
  B := TBag.Create;
  WriteLn(B.Values[0], B.First);
end.
