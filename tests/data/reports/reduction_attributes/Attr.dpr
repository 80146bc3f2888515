program Attr;
// An attribute written [Default(42)] names DefaultAttribute, whose
// constructor makes its object; a class of that name that no attribute
// names stays unused.

type
  DefaultAttribute = class(TCustomAttribute)
    constructor Create(Value: Integer);  // expect REDU1 Value
  end;
  UnusedAttribute = class(TCustomAttribute)  // expect REDU1 UnusedAttribute
  end;
  TConfig = class
  private
    [Default(42)]
    FSize: Integer;
  public
    property Size: Integer read FSize;
  end;

constructor DefaultAttribute.Create(Value: Integer);
begin
end;

var
  C: TConfig;
begin
  C := TConfig.Create;
  WriteLn(C.Size);
  C.Free;
end.
