program Generics;
// Generic interfaces with and without a GUID.

type
  IList<T> = interface                                 // expect STWA9
    ['{6F1C3A52-8D0B-4E47-9C1E-2B7A5D9E0F11}']
    function Count: Integer;
  end;
  IBag<T> = interface
    function Count: Integer;
  end;
  IPlain = interface
    ['{0A2B3C4D-5E6F-4711-8899-AABBCCDDEEFF}']
    procedure Touch;
  end;
  TItems = class(TInterfacedObject, IList<Integer>)
    function Count: Integer;
  end;

function TItems.Count: Integer;
begin
  Result := 0;
end;

var
  Items: IList<Integer>;
  Bag: IBag<string>;
  Plain: IPlain;
begin
  Items := TItems.Create;
  WriteLn(Items.Count);
  Bag := nil;
  Plain := nil;
end.
