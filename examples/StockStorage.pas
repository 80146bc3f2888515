unit StockStorage;

{$I Inventory.inc}

interface

uses
  {$IFDEF MSWINDOWS}
  Winapi.Windows,
  {$ENDIF}
  System.SysUtils, System.Classes, System.Generics.Collections,
  StockItem;

type
  IStockStorage = interface
    ['{6A0F3B52-1C8E-4D7A-9B1E-2F4C5D6E7A81}']
    function GetLocation: string;
    procedure Load(AItems: TObjectList<TStockItem>);
    procedure Save(AItems: TObjectList<TStockItem>);
    property Location: string read GetLocation;
  end;

  EStorageError = class(EStockError);

  { Keeps the items in a delimited text file, one item a line. }
  TCsvStockStorage = class(TInterfacedObject, IStockStorage)
  private
    FFileName: string;
    FSeparator: Char;
    function ItemToLine(AItem: TStockItem): string;
    function LineToItem(const ALine: string): TStockItem;
  protected
    function GetLocation: string;
  public
    constructor Create(const AFileName: string; ASeparator: Char = ';');
    procedure Load(AItems: TObjectList<TStockItem>);
    procedure Save(AItems: TObjectList<TStockItem>);
  end;

function CreateDefaultStorage: IStockStorage;

implementation

uses
  System.IOUtils;

const
  FieldCount = 6;

var
  GDataFolder: string;

procedure Trace(const AText: string);
begin
  {$IFDEF TRACE_STORAGE}
    {$IFDEF MSWINDOWS}
  OutputDebugString(PChar('Storage: ' + AText));
    {$ELSE}
  Writeln(ErrOutput, 'Storage: ', AText);
    {$ENDIF}
  {$ENDIF}
end;

function EncodeFlags(AFlags: TItemFlags): string;
const
  Letters: array[TItemFlag] of Char = ('T', 'F', 'D', 'O');
var
  Flag: TItemFlag;
begin
  Result := '';
  for Flag in AFlags do
    Result := Result + Letters[Flag];
end;

function DecodeFlags(const AText: string): TItemFlags;
var
  Letter: Char;
begin
  Result := [];
  for Letter in AText do
    case UpCase(Letter) of
      'T': Include(Result, ifTaxable);
      'F': Include(Result, ifFragile);
      'D': Include(Result, ifDiscontinued);
      'O': Include(Result, ifOnOrder);
      ' ', #9: ;
    else
      raise EStorageError.CreateFmt('Unknown item flag "%s"', [Letter]);
    end;
end;

{ TCsvStockStorage }

constructor TCsvStockStorage.Create(const AFileName: string; ASeparator: Char);
begin
  inherited Create;
  FFileName := AFileName;
  FSeparator := ASeparator;
end;

function TCsvStockStorage.GetLocation: string;
begin
  Result := FFileName;
end;

function TCsvStockStorage.ItemToLine(AItem: TStockItem): string;
var
  Fields: TStringList;
begin
  Fields := TStringList.Create;
  try
    Fields.Delimiter := FSeparator;
    Fields.StrictDelimiter := True;
    with Fields do
    begin
      Add(AItem.Code);
      Add(AItem.Name);
      Add(AItem.Category.Caption);
      Add(IntToStr(AItem.Quantity));
      Add(IntToStr(AItem.UnitPrice.Cents));
      Add(EncodeFlags(AItem.Flags));
      Result := DelimitedText;
    end;
  finally
    Fields.Free;
  end;
end;

function TCsvStockStorage.LineToItem(const ALine: string): TStockItem;
var
  Fields: TStringList;
  Price: TMoney;
begin
  Fields := TStringList.Create;
  try
    Fields.Delimiter := FSeparator;
    Fields.StrictDelimiter := True;
    Fields.DelimitedText := ALine;
    if Fields.Count <> FieldCount then
      raise EStorageError.CreateFmt('Expected %d fields, found %d', [FieldCount, Fields.Count]);
    Result := TStockItem.Create(Fields[0], Fields[1], TItemCategory.FromCaption(Fields[2]));
    try
      Result.Quantity := StrToInt(Fields[3]);
      Price.Cents := StrToInt64(Fields[4]);
      Result.UnitPrice := Price;
      Result.Flags := DecodeFlags(Fields[5]);
    except
      Result.Free;
      raise;
    end;
  finally
    Fields.Free;
  end;
end;

procedure TCsvStockStorage.Load(AItems: TObjectList<TStockItem>);
var
  Lines: TStringList;
  Line: string;
  I: Integer;
begin
  Trace('loading ' + FFileName);
  if not FileExists(FFileName) then
    Exit;
  Lines := TStringList.Create;
  try
    Lines.LoadFromFile(FFileName, TEncoding.UTF8);
    for I := 0 to Lines.Count - 1 do
    begin
      Line := Trim(Lines[I]);
      if (Line = '') or Line.StartsWith('#') then
        Continue;
      try
        AItems.Add(LineToItem(Line));
      except
        on E: EConvertError do
          raise EStorageError.CreateFmt('%s(%d): %s', [FFileName, I + 1, E.Message]);
        on E: EStockError do
          raise EStorageError.CreateFmt('%s(%d): %s', [FFileName, I + 1, E.Message]);
      end;
    end;
  finally
    Lines.Free;
  end;
end;

procedure TCsvStockStorage.Save(AItems: TObjectList<TStockItem>);
var
  Lines: TStringList;
  Item: TStockItem;
begin
  Trace('saving ' + FFileName);
  Lines := TStringList.Create;
  try
    Lines.Add('# code, name, category, quantity, cents, flags');
    for Item in AItems do
      Lines.Add(ItemToLine(Item));
    try
      ForceDirectories(ExtractFilePath(FFileName));
      Lines.SaveToFile(FFileName, TEncoding.UTF8);
    except
      on E: EStreamError do
        raise EStorageError.CreateFmt('Cannot save %s: %s', [FFileName, E.Message]);
    end;
  finally
    Lines.Free;
  end;
end;

function CreateDefaultStorage: IStockStorage;
begin
  {$IFDEF USE_CSV_STORAGE}
  Result := TCsvStockStorage.Create(TPath.Combine(GDataFolder, 'Inventory.csv'));
  {$ELSE}
  raise EStorageError.Create('No storage is compiled in');
  {$ENDIF}
end;

initialization
  {$IFDEF MSWINDOWS}
  GDataFolder := TPath.Combine(TPath.GetDocumentsPath, 'Inventory');
  {$ELSE}
  GDataFolder := TPath.Combine(TPath.GetHomePath, '.inventory');
  {$ENDIF}
end.
