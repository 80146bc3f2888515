program Main;

// Initialisations that the language makes already: the fields of a new
// object start zeroed, a local long string starts empty.

type
  TAmount = record
    Digits: Integer;
    class operator Implicit(Value: Integer): TAmount;
  end;

  TBase = class
    FCount: Integer;  // expect REDU8 FCount
    FName: string;  // expect REDU8 FName
    FDone: Boolean;  // expect REDU8 FDone
    FLimit: Integer;
    FEmpty: Boolean;
    FShared: Integer;
    FExtra: Integer;  // expect REDU9 FExtra
    FAmount: TAmount;
    FLevel: Integer;
    FLast: Integer;  // expect REDU8 FLast
    FHandle: Integer;
    FIdle: Boolean;
    procedure Reset;
    procedure Touch;
    constructor Create;
  end;

  TDerived = class(TBase)
    constructor Create;
  end;

  TPoint = record
    X: Integer;
    constructor Create(AX: Integer);
  end;


function Make(Shared: Boolean): Integer;
begin
  Result := Ord(Shared) + 1;
end;

// Called after the zero: the zero was redundant all the same.
procedure TBase.Touch;
begin
  FLast := 7;
end;

procedure TBase.Reset;
begin
  FLevel := 3;
end;

constructor TBase.Create;
begin
  Reset;
  FLevel := 0;
  FLast := 0;
  Touch;
  FCount := 0;
  FName := '';
  FDone := False;
  FLimit := 10;
  FEmpty := FLimit = 0;
  FShared := 5;
  FAmount := 0;
  // False as an argument or an operand is no zero of the field.
  FHandle := Make(False);
  FIdle := False or FDone;
end;

class operator TAmount.Implicit(Value: Integer): TAmount;
begin
  Result.Digits := 1;
end;

constructor TDerived.Create;
begin
  inherited Create;
  FShared := 0;
  FExtra := 0;
end;

constructor TPoint.Create(AX: Integer);
begin
  X := 0;
end;

function Joined(const A, B: string): string;
var
  S: string;  // expect REDU10 S
  T: string;  // expect REDU11 T
  U: string;
begin
  S := '';
  Fill(T);
  T := '';
  U := A;
  U := '';
  Result := '';
  Result := S + T + U + B;
end;

procedure Outer;
var
  Shared: string;

  procedure Inner;
  begin
    Shared := '';
  end;

begin
  Shared := 'x';
  Inner;
  WriteLn(Shared);
end;

begin
  TDerived.Create.Free;
  TPoint.Create(1);
  WriteLn(Joined('a', 'b'));
  Outer;
end.
