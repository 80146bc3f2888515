program Main;
// Constructor calls bound as the compiler binds them. Through a class
// reference whose class declares no constructor, C.Create is the one its
// ancestor has, bound when compiled: other classes' constructors named
// Create are not called. A virtual one reaches its overrides. "Create;" in
// a constructor calls the instance constructor, never a class constructor,
// and a constructor named alone as an argument, of a routine known or not,
// is the overload without parameters. Shelf is not found.

uses
  Shelf;

type
  TRenderer = class abstract(TInterfacedObject)
  public
    procedure Draw; virtual; abstract;
  end;
  TRendererClass = class of TRenderer;
  TGLRenderer = class(TRenderer)
  public
    procedure Draw; override;
  end;

  TStore = class
  public
    constructor Create;  // expect REDU1 Create
    class function Open: TStore;
  end;

  TNode = class
  public
    constructor Create;
  end;
  TLeaf = class(TNode)
  end;
  TLeafClass = class of TLeaf;
  TBranch = class(TNode)
  public
    constructor Create;  // expect REDU1 Create
    class function Grow: TBranch;
  end;

  TPlugin = class
  public
    constructor Create; virtual;
  end;
  TPluginClass = class of TPlugin;
  TAudioPlugin = class(TPlugin)
  public
    constructor Create; override;
  end;

  TRegistry = class
  private
    FName: string;
    class var FCount: Integer;
  public
    class constructor Create;
    constructor Create; overload;
    constructor Create(const AName: string); overload;
    property Name: string read FName;
  end;

  TDict = class
  private
    FCapacity: Integer;
  public
    constructor Create; overload;
    constructor Create(ACapacity: Integer; AOwns: Boolean); overload;  // expect REDU1 Create
  end;

procedure TGLRenderer.Draw;
begin
  WriteLn('gl');
end;

constructor TStore.Create;
begin
  inherited Create;
end;

class function TStore.Open: TStore;
begin
  Result := TStore(NewInstance);
end;

constructor TNode.Create;
begin
  inherited Create;
end;

constructor TBranch.Create;
begin
  inherited Create;
end;

class function TBranch.Grow: TBranch;
begin
  Result := TBranch(NewInstance);
end;

constructor TPlugin.Create;
begin
  inherited Create;
end;

constructor TAudioPlugin.Create;
begin
  inherited Create;
end;

class constructor TRegistry.Create;
begin
  FCount := 0;
end;

constructor TRegistry.Create;
begin
  inherited Create;
  Inc(FCount);
end;

constructor TRegistry.Create(const AName: string);
begin
  Create;
  FName := AName;
end;

constructor TDict.Create;
begin
  inherited Create;
  FCapacity := 16;
end;

constructor TDict.Create(ACapacity: Integer; AOwns: Boolean);
begin
  inherited Create;
  if AOwns then
    FCapacity := ACapacity;
end;

function MakeRenderer(C: TRendererClass): TRenderer;
begin
  Result := C.Create;
end;

function MakeLeaf(C: TLeafClass): TNode;
begin
  Result := C.Create;
end;

function MakePlugin(C: TPluginClass): TPlugin;
begin
  Result := C.Create;
end;

procedure Keep(O: TObject);
begin
  WriteLn(O.ClassName);
end;

var
  R: TRenderer;
  L: TShelf;
begin
  R := MakeRenderer(TGLRenderer);
  R.Draw;
  MakeLeaf(TLeaf).Free;
  MakePlugin(TAudioPlugin).Free;
  TStore.Open.Free;
  TBranch.Grow.Free;
  WriteLn(TRegistry.Create('a').Name);
  L := TShelf.Create;
  L.Add(TDict.Create);
  Keep(TDict.Create);
  L.Free;
end.
