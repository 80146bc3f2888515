unit Shapes;

interface

type
  TBase = class
  public
    constructor Create(AOwner: TObject); virtual;
    destructor Destroy; override;
    procedure Draw; virtual; abstract;
    procedure Paint; virtual;
  end;

  TPlain = class
  public
    constructor Create;
    destructor Destroy; override;
  end;

  TGood = class(TBase)
  public
    constructor Create(AOwner: TObject); override;
    destructor Destroy; override;
    procedure Draw; override;
  end;

  TBad = class(TBase)  // expect WARN39
  private
    constructor Make;  // expect WARN43, WARN15
  public
    constructor Create(AOwner: TObject); override;  // expect WARN15
    destructor Destroy; override;  // expect WARN15
    procedure Paint;  // expect WARN55
  end;

  TDelegate = class(TBase)
  public
    constructor Create(AOwner: TObject); override;
    constructor CreateNamed(AOwner: TObject; const Name: string);
    destructor Destroy; override;
    procedure Draw; override;
    procedure Paint; reintroduce;
  end;

  THider = class  // expect WARN17
  public
    destructor Destroy;  // expect WARN16
    destructor Done;
  end;

  TBox = class
  private
    FWidth, FHeight: Integer;
    procedure SetWidth(Value: Integer);
    procedure SetHeight(Value: Integer);
  public
    property Width: Integer read FWidth write SetHeight;  // expect WARN45 Width, WARN2 Width
    property Height: Integer read FHeight write SetHeight;  // expect WARN2
    property Size: Integer read FWidth write SetWidth;  // expect WARN2
  end;

procedure RunShapes;
procedure Later; forward;  // expect WARN36, WARN1

implementation

constructor TBase.Create(AOwner: TObject);
begin
  inherited Create;
end;

destructor TBase.Destroy;
begin
  inherited;
end;

procedure TBase.Paint;
begin
end;

constructor TPlain.Create;
begin
end;

destructor TPlain.Destroy;
begin
end;

constructor TGood.Create(AOwner: TObject);
begin
  inherited Create(AOwner);
end;

destructor TGood.Destroy;
begin
  inherited Destroy;
end;

procedure TGood.Draw;
begin
end;

constructor TBad.Make;
begin
end;

constructor TBad.Create(AOwner: TObject);
begin
end;

destructor TBad.Destroy;
begin
end;

procedure TBad.Paint;
begin
end;

constructor TDelegate.Create(AOwner: TObject);
begin
  CreateNamed(AOwner, '');
end;

constructor TDelegate.CreateNamed(AOwner: TObject; const Name: string);
begin
  inherited Create(AOwner);
end;

destructor TDelegate.Destroy;
begin
  inherited;
end;

procedure TDelegate.Draw;
begin
end;

procedure TDelegate.Paint;
begin
end;

destructor THider.Destroy;
begin
  inherited;
end;

destructor THider.Done;
begin
end;

procedure TBox.SetWidth(Value: Integer);
begin
  FWidth := Value;
end;

procedure TBox.SetHeight(Value: Integer);
begin
  FHeight := Value;
end;

procedure Later;
begin
end;

procedure Take(Intf: IInterface; const Kept: IInterface);  // expect WARN13 Intf
begin
  if Intf <> Kept then Later;
end;

procedure RunShapes;
var
  B: TBox;
  G: TGood;
begin
  B := TBox.Create;
  B.Width := 1;
  WriteLn(B.Height, B.Size);
  G := TGood.Create(nil);
  G.Draw;
  TBad.Create(nil).Free;  // expect WARN26
  TDelegate.Create(nil).Free;
  THider.Create.Destroy;
  TPlain.Create.Free;
  Take(nil, nil);
end;

end.
