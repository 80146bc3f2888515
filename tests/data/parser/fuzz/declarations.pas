unit Decls;
interface
type
  TFoo = class;
  PRec = ^TRec;
  TRec = packed record
    Name: string[20];
    case Tag: Integer of
      0: (A: Integer);
      1: (B: Double; case Boolean of True: (C: Byte); False: (D: Word));
  end;
  TColor = (clRed, clGreen = 5, clBlue);
  TSet = set of TColor;
  TProc = reference to procedure(const S: string);
  TMeth = procedure(Sender: TObject) of object;
  TList<T: class, constructor> = class(TObject)
  strict private
    FItems: array of T;
    function GetItem(Index: Integer): T;
  public
    class var Count: Integer;
    type TInner = record X: Integer; end;
    constructor Create; overload;
    procedure Add(const Item: T); overload;
    procedure Add(const Items: array of T); overload;
    property Items[Index: Integer]: T read GetItem; default;
  end;
  TFoo = class sealed(TList<TObject>, IInterface)
    procedure IInterface._AddRef = MyAddRef;
    function MyAddRef: Integer; stdcall;
  end;
  IBar = interface(IInterface) ['{00000000-0000-0000-0000-000000000000}']
    procedure Run;
  end;
  TPointHelper = record helper for TRec
    function Sum: Integer;
  end;
function Ext(): Cardinal; stdcall; external 'kernel32.dll' name 'GetTickCount';
procedure Q; forward;
implementation
constructor TList<T>.Create; begin end;
procedure TList<T>.Add(const Item: T); begin end;
procedure TList<T>.Add(const Items: array of T); var I: Integer; begin for I := 0 to High(Items) do Add(Items[I]); end;
function TList<T>.GetItem(Index: Integer): T; begin Result := FItems[Index]; end;
function TFoo.MyAddRef: Integer; begin Result := 0; end;
function TPointHelper.Sum: Integer; begin Result := A; end;
procedure Q; asm
  mov eax, 1
end;
end.
