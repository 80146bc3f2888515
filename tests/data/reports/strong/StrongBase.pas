unit StrongBase;

interface

type
  TNode = class
  private
    FParent: TNode;
    FSize: Integer;
    FName: string;
    FWidth: Integer;
    FChecked: Integer;
    function GetValue: Integer;
    function GetLevel: Integer;
    function GetDepth: Integer;
    function GetName: string;
    function GetItem(Index: Integer): string;
    function GetPlain: Integer;
    function GetHidden: Integer;
    procedure SetSize(A: Integer);
    procedure SetName(const A: string);
    procedure SetWidth(A: Integer);
    function GetChecked: Integer;
    procedure SetChecked(A: Integer);
  protected
    function GetCount: Integer; virtual;
  public
    property Value: Integer read GetValue;                      // expect STWA1 Value
    property Level: Integer read GetLevel;
    property Depth: Integer read GetDepth;
    property Size: Integer read FSize write SetSize;            // expect STWA1 Size
    property Name: string read GetName write SetName;           // expect STWA1 Name
    property Items[Index: Integer]: string read GetItem;        // expect STWA1 Items
    property Plain: Integer read GetPlain;
    property Width: Integer read FWidth write SetWidth;
    property Checked: Integer read GetChecked write SetChecked;  // expect STWA1 Checked
    property Hidden: Integer read GetHidden;                    // CVXOFF STWA1
    property Count: Integer read GetCount;
  end;

implementation

// Read twice: listed once.
function TNode.GetValue: Integer;
begin
  Result := Value;
  Result := Result + Value;
end;

// The parent's level is another object's property: no recursion.
function TNode.GetLevel: Integer;
begin
  if FParent = nil then
    Result := 0
  else
    Result := FParent.Level + 1;
end;

function TNode.GetDepth: Integer;
begin
  Result := 0;
  if FParent <> nil then
    with FParent do
      Result := Depth + 1;
end;

// A field getter: only the setter is examined.
procedure TNode.SetSize(A: Integer);
begin
  Size := A;
end;

// The getter reads the property before the setter sets it: one item.
function TNode.GetName: string;
begin
  Result := Name;
end;

procedure TNode.SetName(const A: string);
begin
  Name := A;
end;

function TNode.GetItem(Index: Integer): string;
begin
  Result := Items[Index];
end;

function TNode.GetPlain: Integer;
begin
  Result := FSize + Length(FName);
end;

// Reading the property in its setter does not recurse.
procedure TNode.SetWidth(A: Integer);
begin
  if Width <> A then
    FWidth := A;
end;

function TNode.GetChecked: Integer;
begin
  Result := FChecked;
end;

procedure TNode.SetChecked(A: Integer);
begin
  Checked := A;
end;

function TNode.GetHidden: Integer;
begin
  Result := Hidden;
end;

function TNode.GetCount: Integer;
begin
  Result := 1;
end;

end.
