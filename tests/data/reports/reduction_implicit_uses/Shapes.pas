unit Shapes;
// Uses no statement makes: the types a procedural type's parameters name,
// the values of property specifiers, a republished property, and the class
// constructor and destructor, which run by themselves.

interface

type
  TTicks = Integer;
  TSizeKind = Cardinal;
  TSpan = Word;
  TMode = Byte;
  TSide = (sdLeft, sdTop);
  TSides = set of TSide;
  THook = procedure(Ticks: TTicks);
  TEvent = procedure(Sender: TObject; Size: TSizeKind) of object;
  TSpanProc = reference to procedure(const Spans: array of TSpan);
  TModeHook = procedure(Mode: TMode);

const
  cDefWidth = 10;
  cMaxWidth = 100;
  cIndex = 2;
  cStoreIt = True;
  cUnused = 1;                     // expect REDU1 cUnused

type
  TBase = class
  private
    FOnDbl: TEvent;
    FWidth: Integer;
    FMax: Integer;
    FSides: TSides;
    function GetItem(I: Integer): Integer;
  protected
    property OnDbl: TEvent read FOnDbl write FOnDbl;
  public
    class constructor Create;
    class destructor Destroy;
    property Width: Integer read FWidth write FWidth stored cStoreIt default cDefWidth;
    property MaxWidth: Integer read FMax write FMax default cMaxWidth;
    property Item: Integer index cIndex read GetItem;
    property Sides: TSides read FSides write FSides default [sdLeft, sdTop];
  end;

  TChild = class(TBase)
  public
    property OnDbl;
  end;

var
  Hook: THook;
  Spans: TSpanProc;
  ModeHook: TModeHook;

procedure Reset;

implementation

var
  Mode: TMode;

class constructor TBase.Create;
begin
  Mode := 0;
end;

class destructor TBase.Destroy;
begin
end;

function TBase.GetItem(I: Integer): Integer;
begin
  Result := I + Mode;
end;

procedure Reset;
begin
  Writeln(cMaxWidth);
end;

end.
