program Defaults;

type
  TRow = class
  private
    function GetCell(Index: Integer): Integer;
    procedure SetCell(Index: Integer; Value: Integer);
  public
    property Cells[Index: Integer]: Integer read GetCell write SetCell; default;
    property Spare[Index: Integer]: Integer read GetCell;  // expect REDU1 Spare
  end;

  TTable = class(TRow)
  private
    FRow: TRow;
    function GetRow(Index: Integer): TRow;
  public
    property Rows[Index: Integer]: TRow read GetRow; default;
    property Row: TRow read FRow;
  end;

  TSubRow = class(TRow)
  end;

  IValues = interface
    function GetValue(Index: Integer): Integer;
    property Values[Index: Integer]: Integer read GetValue; default;
  end;

  TPair = record
    function GetHalf(Index: Integer): Integer;
    property Halves[Index: Integer]: Integer read GetHalf; default;
  end;

function TRow.GetCell(Index: Integer): Integer;
begin
  Result := Index;
end;

procedure TRow.SetCell(Index: Integer; Value: Integer);
begin
  if Index = Value then
    Exit;
end;

function TTable.GetRow(Index: Integer): TRow;
begin
  Result := Self.Row;
  if Index < 0 then
    Result := nil;
end;

function TPair.GetHalf(Index: Integer): Integer;
begin
  Result := Index div 2;
end;

var
  Table: TTable;
  Sub: TSubRow;
  Values: IValues;
  Pair: TPair;
  N: Integer;
begin
  Table := TTable.Create;
  Sub := TSubRow.Create;
  Values := nil;
  Table[0][1] := Sub[2];
  N := Table.Row[3] + Values[4] + Pair[5];
  if N > 0 then
    Table.Free;
  Sub.Free;
end.
