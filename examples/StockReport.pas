unit StockReport;

{$I Inventory.inc}

interface

uses
  System.SysUtils, System.Classes, System.Generics.Defaults,
  System.Generics.Collections, StockItem;

type
  TReportKind = (rkSummary, rkByCategory);

  TCategoryTotal = record
    ItemCount: Integer;
    Quantity: Integer;
    Value: TMoney;
  end;

  { Keeps the first Limit items in the order of a comparison. }
  TTopList<T> = class
  private
    FItems: TList<T>;
    FLimit: Integer;
  public
    constructor Create(ALimit: Integer; const AComparison: TComparison<T>);
    destructor Destroy; override;
    procedure Add(const AItem: T);
    function ToArray: TArray<T>;
    property Limit: Integer read FLimit;
  end;

  TStockReport = class
  private
    FItems: TList<TStockItem>;
    FLines: TStrings;
    FLowStockLevel: Integer;
    function GetCount: Integer;
    procedure AddLine(const AText: string); overload;
    procedure AddLine(const AFormat: string; const AArgs: array of const); overload;
    procedure BuildSummary;
    procedure BuildByCategory;
  public
    constructor Create(AItems: TEnumerable<TStockItem>);
    destructor Destroy; override;
    function CategoryTotals: TDictionary<TItemCategory, TCategoryTotal>;
    procedure Build(AKind: TReportKind; ALines: TStrings);
    property Count: Integer read GetCount;
    property LowStockLevel: Integer read FLowStockLevel write FLowStockLevel default 5;
  end;

  TStringsReportHelper = class helper for TStrings
    procedure AddSeparator(AWidth: Integer = 60);
  end;

function FormatQuantity(AValue: Integer): string; overload;
function FormatQuantity(AValue: Integer; const AUnit: string): string; overload;

implementation

uses
  System.StrUtils;

const
  ReportTitles: array[TReportKind] of string =
    ('Stock summary', 'Stock by category');

function FormatQuantity(AValue: Integer): string;
begin
  case AValue of
    0: Result := 'none';
    1: Result := 'one';
    2..9: Result := 'a few';
  else
    Result := IntToStr(AValue);
  end;
end;

function FormatQuantity(AValue: Integer; const AUnit: string): string;
begin
  Result := FormatQuantity(AValue);
  if AValue <> 0 then
    Result := Result + ' ' + AUnit;
end;

{ TStringsReportHelper }

procedure TStringsReportHelper.AddSeparator(AWidth: Integer);
begin
  Add(StringOfChar('-', AWidth));
end;

{ TTopList<T> }

constructor TTopList<T>.Create(ALimit: Integer; const AComparison: TComparison<T>);
begin
  inherited Create;
  FLimit := ALimit;
  FItems := TList<T>.Create(TComparer<T>.Construct(AComparison));
end;

destructor TTopList<T>.Destroy;
begin
  FItems.Free;
  inherited;
end;

procedure TTopList<T>.Add(const AItem: T);
begin
  FItems.Add(AItem);
  FItems.Sort;
  while FItems.Count > FLimit do
    FItems.Delete(FItems.Count - 1);
end;

function TTopList<T>.ToArray: TArray<T>;
begin
  Result := FItems.ToArray;
end;

{ TStockReport }

constructor TStockReport.Create(AItems: TEnumerable<TStockItem>);
begin
  inherited Create;
  FItems := TList<TStockItem>.Create(AItems);
  FLowStockLevel := 5;
end;

destructor TStockReport.Destroy;
begin
  FItems.Free;
  inherited;
end;

function TStockReport.GetCount: Integer;
begin
  Result := FItems.Count;
end;

procedure TStockReport.AddLine(const AText: string);
begin
  FLines.Add(AText);
end;

procedure TStockReport.AddLine(const AFormat: string; const AArgs: array of const);
begin
  AddLine(Format(AFormat, AArgs));
end;

function TStockReport.CategoryTotals: TDictionary<TItemCategory, TCategoryTotal>;
var
  Item: TStockItem;
  Total: TCategoryTotal;
begin
  Result := TDictionary<TItemCategory, TCategoryTotal>.Create;
  try
    for Item in FItems do
    begin
      if not Result.TryGetValue(Item.Category, Total) then
        Total := Default(TCategoryTotal);
      Inc(Total.ItemCount);
      Inc(Total.Quantity, Item.Quantity);
      Total.Value := Total.Value + Item.TotalValue;
      Result.AddOrSetValue(Item.Category, Total);
    end;
  except
    Result.Free;
    raise;
  end;
end;

procedure TStockReport.BuildSummary;
var
  Top: TTopList<TStockItem>;
  Item: TStockItem;
  Total: TMoney;
begin
  Total := TMoney.FromCurrency(0);
  Top := TTopList<TStockItem>.Create(3,
    function(const Left, Right: TStockItem): Integer
    begin
      if Left.TotalValue.Cents > Right.TotalValue.Cents then
        Result := -1
      else if Left.TotalValue.Cents < Right.TotalValue.Cents then
        Result := 1
      else
        Result := CompareText(Left.Code, Right.Code);
    end);
  try
    for Item in FItems do
    begin
      Total := Total + Item.TotalValue;
      Top.Add(Item);
    end;
    AddLine('Items in stock: %d', [Count]);
    AddLine('Total value:    %s', [Total.ToString]);
    FLines.AddSeparator;
    AddLine('Most valuable:');
    for Item in Top.ToArray do
      AddLine('  ' + Item.Describe);
    FLines.AddSeparator;
    for Item in FItems do
      if (Item.Quantity <= FLowStockLevel) and not (ifDiscontinued in Item.Flags) then
        AddLine('Low: %-8s %s left%s', [Item.Code, FormatQuantity(Item.Quantity, 'pcs'),
          IfThen(ifOnOrder in Item.Flags, ' (on order)', '')]);
  finally
    Top.Free;
  end;
end;

procedure TStockReport.BuildByCategory;
var
  Totals: TDictionary<TItemCategory, TCategoryTotal>;
  Grand: Int64;
  Category: TItemCategory;
  Total: TCategoryTotal;

  function Share(const AValue: TMoney): string;
  begin
    if Grand = 0 then
      Result := '-'
    else
      Result := FormatFloat('0.0', AValue.Cents * 100 / Grand) + '%';
  end;

  procedure AddRow(const ATitle: string; const ATotal: TCategoryTotal);
  begin
    AddLine('%-12s %3d items %6d units %10s %6s', [ATitle, ATotal.ItemCount,
      ATotal.Quantity, ATotal.Value.ToString, Share(ATotal.Value)]);
  end;

begin
  Totals := CategoryTotals;
  try
    Grand := 0;
    for Total in Totals.Values do
      Inc(Grand, Total.Value.Cents);
    for Category := Low(TItemCategory) to High(TItemCategory) do
      if Totals.TryGetValue(Category, Total) then
        AddRow(Category.Caption, Total);
  finally
    Totals.Free;
  end;
end;

procedure TStockReport.Build(AKind: TReportKind; ALines: TStrings);
begin
  FLines := ALines;
  FLines.BeginUpdate;
  try
    FLines.Clear;
    AddLine(ReportTitles[AKind]);
    FLines.AddSeparator;
    case AKind of
      rkSummary: BuildSummary;
      rkByCategory: BuildByCategory;
    end;
  finally
    FLines.EndUpdate;
    FLines := nil;
  end;
end;

{ A history of built reports, not wired in yet. It keeps a few slips on
  purpose, for the code-quality reports to find: a getter that reads its own
  property, a string parameter that could be const, a Free that an exception
  would skip, and a routine nobody calls. }

type
  TReportHistory = class
  private
    FNotes: Integer;
    function GetDepth: Integer;
  public
    procedure Note(AText: string);
    property Depth: Integer read GetDepth;
  end;

function TReportHistory.GetDepth: Integer;
begin
  Result := Depth + FNotes;
end;

procedure TReportHistory.Note(AText: string);
begin
  if AText <> '' then
    Inc(FNotes);
end;

procedure KeepHistory;
var
  History: TReportHistory;
begin
  History := TReportHistory.Create;
  History.Note('built');
  History.Free;
end;

end.
