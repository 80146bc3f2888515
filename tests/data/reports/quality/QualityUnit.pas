unit QualityUnit;

interface

type
  TThing = class
  public
    constructor Create;
    procedure Add(const S: string);
  end;

  THolder = class
  private
    FThing: TThing;
    function GetCount: Integer;
  public
    constructor Create;
    procedure Release;
    property Count: Integer read GetCount;
  end;

  TBox<T> = class
  public
    procedure Put(const Value: T);
  end;

var
  UnitCounter: Integer;

implementation

constructor TThing.Create;
begin
  inherited Create;
end;

procedure TThing.Add(const S: string);
begin
  UnitCounter := UnitCounter + Length(S);
end;

constructor THolder.Create;
begin
  inherited Create;
  FThing := TThing.Create;
end;

function THolder.GetCount: Integer;
begin
  Result := Count;
end;

procedure THolder.Release;
begin
  FThing.Add('x');
  FThing.Free;
end;

procedure TBox<T>.Put(const Value: T);
begin
end;

end.
