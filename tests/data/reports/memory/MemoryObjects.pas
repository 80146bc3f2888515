unit MemoryObjects;
// Fields and global variables (MEMO2): freed outside a try statement, and
// the cleanup routines where a Free needs no protection.

interface

type
  TThing = class
  public
    procedure Run;
  end;

  TBag = class
    function Get(Index: Integer): TThing;
    property Items[Index: Integer]: TThing read Get; default;
  end;

  TLock = class
    procedure Acquire;
    procedure Release;
  end;

  TOwner = class
  private
    FItems: TThing;        // expect MEMO2 FItems
    FKept: TThing;         // freed in the destructor only
    FGuarded: TThing;      // freed in a finally part
    FExtra: TThing;        // freed in BeforeDestruction
    FHidden: TThing;       { CVXOFF MEMO2 }
    FShown: TThing;        { CVXOFF MEMO1 } // expect MEMO2 FShown
    FBorrowed: TThing;     // never created here
    FBag: TBag;            // only its items are freed outside the destructor
    FLock: TLock;          // its Release unlocks it
  public
    constructor Create(Source: TThing);
    destructor Destroy; override;
    procedure BeforeDestruction; override;
    procedure Clear;
    procedure Guarded;
  end;

  TPair = record
    Left: TThing;          // expect MEMO2 Left
  end;

var
  Shared: TThing;          // expect MEMO2 Shared
  Cached: TThing;          // freed in the finalization section
  Spread: TThing;          // expect MEMO2 Spread
  Pair: TPair;

procedure UsePair;
procedure DropShared;

implementation

procedure TThing.Run;
begin
end;

procedure TLock.Acquire;
begin
end;

procedure TLock.Release;
begin
end;

function TBag.Get(Index: Integer): TThing;
begin
  Result := nil;
end;

constructor TOwner.Create(Source: TThing);
begin
  inherited Create;
  FItems := TThing.Create;
  FKept := TThing.Create;
  FGuarded := TThing.Create;
  FExtra := TThing.Create;
  FHidden := TThing.Create;
  FShown := TThing.Create;
  FBorrowed := Source;
  FBag := TBag.Create;
  FLock := TLock.Create;
end;

destructor TOwner.Destroy;
var
  Temp: TThing;            // a local freed in a destructor
begin
  Temp := TThing.Create;
  Temp.Run;
  Temp.Free;
  FKept.Free;
  FItems.Free;
  FBag.Free;
  inherited Destroy;
end;

procedure TOwner.BeforeDestruction;
begin
  FExtra.Run;
  FExtra.Free;
  inherited BeforeDestruction;
end;

procedure TOwner.Clear;
begin
  FItems.Run;
  FItems.Free;
  FItems := nil;
  FHidden.Free;
  FShown.Free;
  FBorrowed.Free;
  FBag[0].Free;
  FLock.Acquire;
  FItems.Run;
  FLock.Release;
end;

procedure TOwner.Guarded;
begin
  try
    FGuarded.Run;
  finally
    FGuarded.Free;
  end;
end;

procedure UsePair;
begin
  Pair.Left := TThing.Create;
  Pair.Left.Run;
  Pair.Left.Free;
end;

procedure DropShared;
begin
  Shared.Run;
  Shared.Free;
end;

initialization
  Shared := TThing.Create;
  Cached := TThing.Create;
  // Freed in Memory.dpr, on the line whose number follows this one's.
  Spread := TThing.Create;

finalization
  Cached.Run;
  Cached.Free;

end.
