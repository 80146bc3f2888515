program Main;

// Initialisations that the language makes already: the fields of a new
// object start zeroed, a local long string starts empty.

type
  TBase = class
    FCount: Integer;  // expect REDU8 FCount
    FName: string;  // expect REDU8 FName
    FDone: Boolean;  // expect REDU8 FDone
    FLimit: Integer;
    FEmpty: Boolean;
    FShared: Integer;  // expect REDU9 FShared
    constructor Create;
  end;

  TDerived = class(TBase)
    constructor Create;
  end;

  TPoint = record
    X: Integer;
    constructor Create(AX: Integer);
  end;


constructor TBase.Create;
begin
  FCount := 0;
  FName := '';
  FDone := False;
  FLimit := 10;
  FEmpty := FLimit = 0;
  FShared := 5;
end;

constructor TDerived.Create;
begin
  inherited Create;
  FShared := 0;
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
