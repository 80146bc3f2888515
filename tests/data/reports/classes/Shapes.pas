unit Shapes;

interface

uses
  Remote;

type
  TBase = class
  private
    FCount: Integer;
    procedure SetCount(Value: Integer);
  protected
    procedure Hidden; virtual;
  public
    constructor Create; virtual;
    destructor Destroy; override;
    procedure Run; virtual;
    property Count: Integer read FCount;
    property Sink: Integer write SetCount;
  end;

  TDerived = class(TBase)
  protected
    procedure Hidden; override;
  public
    FData: Integer; // expect CLOF FData
    FSelf: Integer;
    FQuiet: Integer; // CVXOFF CLOF
    constructor Create;
    procedure Run; override;
    procedure Step;
  end;

  TLeaf = class(TDerived)
  private
    procedure Run; override;
  public
    procedure Hidden; virtual;
  end;

  TBox<T> = class
    Value: T;
  end;

  TBox<T1, T2> = class
    First: T1;
  end;

  TPoint = record
    X, Y: Integer; // expect CLOF X
  end;

  TFar = class(TRemote)
  end;

  TOther = class
  private
    FValue: Integer;
    property Value: Integer read FValue;
  public
    procedure Touch(D: TDerived);
  end;

procedure Outside(D: TDerived);

implementation

procedure TBase.SetCount(Value: Integer);
begin
  FCount := Value;
end;

procedure TBase.Hidden;
begin
end;

constructor TBase.Create;
begin
  FCount := 0;
end;

destructor TBase.Destroy;
begin
  inherited;
end;

procedure TBase.Run;
begin
end;

procedure TDerived.Hidden;
begin
end;

constructor TDerived.Create;
begin
  inherited Create;
end;

procedure TDerived.Run;
  procedure Nested;
  begin
    FCount := FSelf;
  end;
begin
  Nested;
end;

procedure TDerived.Step;
begin
  FSelf := 2;
end;

procedure TLeaf.Run;
begin
  FData := FCount;
end;

procedure TLeaf.Hidden;
begin
end;

procedure TOther.Touch(D: TDerived);
begin
  if D.FData > 0 then
    D.FQuiet := D.FData;
end;

procedure Outside(D: TDerived);
var
  P: TPoint;
begin
  D.FData := 1;
  D.FData := 2;
  D.FData := 3;
  P.X := 4;
end;

end.
