unit utilsb;

interface

type
  // A constraint names no parameter: both are From<T>, spelt alike.
  TBox = class
    class function From<T: TObject>(const Item: T): TBox;
  end;
  TBag = class
    class function From<T>(const Item: T): TBag;
  end;

procedure Other;

implementation

class function TBox.From<T>(const Item: T): TBox;
begin
  Result := nil;
end;

class function TBag.From<T>(const Item: T): TBag;
begin
  Result := nil;
end;

procedure Other;
begin
  TBox.From<TObject>(nil);
  TBag.From<Integer>(0);
end;

end.
