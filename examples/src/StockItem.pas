unit StockItem;

{$I ..\Inventory.inc}

interface

uses
  System.SysUtils, System.Classes;

type
  TItemCategory = (icHardware, icSoftware, icService, icConsumable);
  TItemFlag = (ifTaxable, ifFragile, ifDiscontinued, ifOnOrder);
  TItemFlags = set of TItemFlag;

  EStockError = class(Exception);

  EOutOfStock = class(EStockError)
  private
    FCode: string;
  public
    constructor Create(const ACode: string; ARequested, AAvailable: Integer);
    property Code: string read FCode;
  end;

  { An amount of money kept in cents, so sums stay exact. }
  TMoney = record
    Cents: Int64;
    {$IFDEF HAS_MANAGED_RECORDS}
    class operator Initialize(out Dest: TMoney);
    {$ENDIF}
    class operator Add(const A, B: TMoney): TMoney;
    class operator Multiply(const A: TMoney; AFactor: Integer): TMoney;
    class function FromCurrency(AValue: Currency): TMoney; static;
    function ToCurrency: Currency;
    function ToString: string;
  end;

  TItemCategoryHelper = record helper for TItemCategory
    function Caption: string;
    class function FromCaption(const AText: string): TItemCategory; static;
  end;

  TStockItem = class
  strict private
    class var FInstanceCount: Integer;
  private
    FCode: string;
    FName: string;
    FCategory: TItemCategory;
    FFlags: TItemFlags;
    FQuantity: Integer;
    FUnitPrice: TMoney;
    FOnChange: TNotifyEvent;
    procedure SetQuantity(const Value: Integer);
    function GetTotalValue: TMoney;
  protected
    procedure Changed; virtual;
  public
    constructor Create(const ACode, AName: string; ACategory: TItemCategory); overload;
    constructor Create(const ACode, AName: string; ACategory: TItemCategory;
      AQuantity: Integer; APrice: Currency); overload;
    destructor Destroy; override;
    procedure Take(ACount: Integer);
    function Describe: string; virtual;
    class property InstanceCount: Integer read FInstanceCount;
    property Code: string read FCode;
    property Name: string read FName write FName;
    property Category: TItemCategory read FCategory write FCategory;
    property Flags: TItemFlags read FFlags write FFlags;
    property Quantity: Integer read FQuantity write SetQuantity;
    property UnitPrice: TMoney read FUnitPrice write FUnitPrice;
    property TotalValue: TMoney read GetTotalValue;
    property OnChange: TNotifyEvent read FOnChange write FOnChange;
  end;

implementation

resourcestring
  SOutOfStock = 'Item %s: %d requested, only %d in stock';
  SNegativeQuantity = 'The quantity of %s cannot be negative (%d)';
  SUnknownCategory = 'Unknown category "%s"';

const
  CategoryNames: array[TItemCategory] of string =
    ('Hardware', 'Software', 'Service', 'Consumable');

{ EOutOfStock }

constructor EOutOfStock.Create(const ACode: string; ARequested, AAvailable: Integer);
begin
  inherited CreateFmt(SOutOfStock, [ACode, ARequested, AAvailable]);
  FCode := ACode;
end;

{ TMoney }

{$IFDEF HAS_MANAGED_RECORDS}
class operator TMoney.Initialize(out Dest: TMoney);
begin
  Dest.Cents := 0;
end;
{$ENDIF}

class operator TMoney.Add(const A, B: TMoney): TMoney;
begin
  Result.Cents := A.Cents + B.Cents;
end;

class operator TMoney.Multiply(const A: TMoney; AFactor: Integer): TMoney;
begin
  Result.Cents := A.Cents * AFactor;
end;

class function TMoney.FromCurrency(AValue: Currency): TMoney;
begin
  Result.Cents := Round(AValue * 100);
end;

function TMoney.ToCurrency: Currency;
begin
  Result := Cents / 100;
end;

function TMoney.ToString: string;
begin
  Result := FormatFloat('0.00', ToCurrency);
end;

{ TItemCategoryHelper }

function TItemCategoryHelper.Caption: string;
begin
  Result := CategoryNames[Self];
end;

class function TItemCategoryHelper.FromCaption(const AText: string): TItemCategory;
var
  C: TItemCategory;
begin
  for C := Low(TItemCategory) to High(TItemCategory) do
    if SameText(CategoryNames[C], AText) then
      Exit(C);
  raise EStockError.CreateFmt(SUnknownCategory, [AText]);
end;

{ TStockItem }

constructor TStockItem.Create(const ACode, AName: string; ACategory: TItemCategory);
begin
  inherited Create;
  // Counted first: the destructor runs even when the checks below raise.
  Inc(FInstanceCount);
  if Trim(ACode) = '' then
    raise EStockError.Create('An item needs a code');
  FCode := UpperCase(Trim(ACode));
  FName := AName;
  FCategory := ACategory;
  FFlags := [];
end;

constructor TStockItem.Create(const ACode, AName: string; ACategory: TItemCategory;
  AQuantity: Integer; APrice: Currency);
begin
  Create(ACode, AName, ACategory);
  Quantity := AQuantity;
  FUnitPrice := TMoney.FromCurrency(APrice);
end;

destructor TStockItem.Destroy;
begin
  Dec(FInstanceCount);
  inherited;
end;

procedure TStockItem.SetQuantity(const Value: Integer);
begin
  if Value < 0 then
    raise EStockError.CreateFmt(SNegativeQuantity, [FCode, Value]);
  if Value <> FQuantity then
  begin
    FQuantity := Value;
    Changed;
  end;
end;

function TStockItem.GetTotalValue: TMoney;
begin
  Result := FUnitPrice * FQuantity;
end;

procedure TStockItem.Changed;
begin
  if Assigned(FOnChange) then
    FOnChange(Self);
end;

procedure TStockItem.Take(ACount: Integer);
begin
  Assert(ACount > 0, 'Take needs a positive count');
  if ACount > FQuantity then
    raise EOutOfStock.Create(FCode, ACount, FQuantity);
  Quantity := FQuantity - ACount;
end;

function TStockItem.Describe: string;
begin
  Result := Format('%-8s %-20s %5d x %8s', [FCode, FName, FQuantity, FUnitPrice.ToString]);
  if (FQuantity = 0) or (ifDiscontinued in FFlags) then
    Result := Result + ' (unavailable)';
end;

end.
