program Main;
// Record fields named in the value of a typed constant or of an initialized
// variable are given their value there: they are used.

type
  TRange = record
    Name: string;
    Min: Integer;
    Max: Integer;                      // expect REDU1 Max
  end;

  TPair = record
    Key: string;
    Value: Integer;
    Spare: Integer;                    // expect REDU1 Spare
  end;

  TLimits = record
    Low, High: Integer;
    Inner: TPair;
  end;

const
  Ranges: array[0..1] of TRange = ((Name: 'A'; Min: 0), (Name: 'B'; Min: 1));

var
  Pairs: array[0..1] of TPair = ((Key: 'x'; Value: 1), (Key: 'y'; Value: 2));
  Limit: TLimits = (Low: 1; High: 2; Inner: (Key: 'z'));

begin
  WriteLn(Ranges[0].Name, Pairs[1].Key, Limit.Low);
end.
