program Main;
// An attribute's object is made by the constructor its arguments choose,
// as any overloaded call: [Tag], [Tag('one')] and [Tag('one', 'two')] call
// the three in turn. A class named without "Attribute" ([IgnoreLeaks]) is
// made by its constructor too. FPC 3.2 reads no attributes: it compiles
// the rest.

type
{$IFDEF FPC}
  TCustomAttribute = class
  end;
{$ENDIF}
  TagAttribute = class(TCustomAttribute)
  private
    FFirst, FSecond: string;
  public
    constructor Create; overload;
    constructor Create(const AFirst: string); overload;
    constructor Create(const AFirst, ASecond: string); overload;
    constructor Create(ANumber: Integer); overload;  // expect REDU1 Create
  end;
  IgnoreLeaks = class(TCustomAttribute)
  private
    FIgnore: Boolean;
  public
    constructor Create(const AIgnore: Boolean = True);
  end;
  TFixture = class
  public
{$IFNDEF FPC}
    [Tag]
{$ENDIF}
    procedure One;
{$IFNDEF FPC}
    [Tag('one')]
{$ENDIF}
    procedure Two;
{$IFNDEF FPC}
    [Tag('one', 'two'), IgnoreLeaks]
{$ENDIF}
    procedure Three;
{$IFNDEF FPC}
    [IgnoreLeaks(False)]
{$ENDIF}
    procedure Four;
  end;

constructor TagAttribute.Create;
begin
  inherited Create;
end;

constructor TagAttribute.Create(const AFirst: string);
begin
  inherited Create;
  FFirst := AFirst;
end;

constructor TagAttribute.Create(const AFirst, ASecond: string);
begin
  inherited Create;
  FFirst := AFirst;
  FSecond := ASecond;
end;

constructor TagAttribute.Create(ANumber: Integer);
begin
  inherited Create;
  FFirst := Chr(ANumber);
end;

constructor IgnoreLeaks.Create(const AIgnore: Boolean);
begin
  inherited Create;
  FIgnore := AIgnore;
end;

procedure TFixture.One;
begin
  WriteLn('one');
end;

procedure TFixture.Two;
begin
  WriteLn('two');
end;

procedure TFixture.Three;
begin
  WriteLn('three');
end;

procedure TFixture.Four;
begin
  WriteLn('four');
end;

var
  F: TFixture;
begin
  F := TFixture.Create;
  F.One;
  F.Two;
  F.Three;
  F.Four;
  F.Free;
end.
