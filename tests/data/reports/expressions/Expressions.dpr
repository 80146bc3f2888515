program Expressions;
// What the expression analysis finds, each finding beside a near miss.

{$APPTYPE CONSOLE}

type
  TBag = class
  private
    FSize: Integer;
    procedure SetSize(Value: Integer);
  public
    Count: Integer;
    property Size: Integer read FSize write SetSize;
  end;
  PInt = ^Integer;

const
  Limit = 10;
  Epsilon = 1E-9;

procedure TBag.SetSize(Value: Integer);
begin
  FSize := Value;
end;

function Twice(X: Integer; Factor: Integer = 2): Integer;
begin
  Result := X * Factor;
end;

procedure Precedence(A, B, C: Integer);
var
  N: Integer;
begin
  N := A + B * C;                  // expect WARN58
  N := (A + B) * C;
  N := A + (B * C);
  if A + B = C then                // expect REDU20
    N := 0;
  WriteLn(N);
end;

procedure Floats(X: Double);
begin
  if X = 1.5 then                  // expect WARN59
    WriteLn('equal');
  if Abs(X - 1.5) < Epsilon then
    WriteLn('close');
end;

procedure Constants(Flag: Boolean);
var
  X, Y: Integer;
begin
  X := 10;
  if X > 5 then                    // expect WARN60
    WriteLn('big');
  Y := 0;
  if Flag then
    Y := 10;
  if Y > 5 then
    WriteLn('maybe');
end;

procedure Assignments(A, B: Integer; Bag: TBag);
var
  N, T: Integer;
begin
  N := A;
  N := N;                          // expect WARN61
  Bag.Count := Bag.Count;          // expect WARN61
  Bag.Size := Bag.Size;
  N := -N;
  A := B;
  B := A;                          // expect WARN52
  T := A;
  A := B;
  B := T;
  WriteLn(N, A, B);
end;

procedure Reductions(A, B: Integer);
var
  N, M: Integer;
begin
  N := (1 + 2);                    // expect REDU19
  N := (A + 2);
  N := A * B;
  M := A * B;                      // expect REDU20
  A := M;
  M := A * B;
  N := Twice(A, 2);                // expect REDU21
  N := Twice(A, 3);
  if A > 0 then
    if A > 0 then                  // expect REDU22
      WriteLn(N);
  if B > 0 then
  begin
    B := N;
    if B > 0 then
      WriteLn(M);
  end;
  if A > B then
    N := A - B
  else
    M := A - B;
  N := Twice(A, 5) + 1;
  M := Twice(A, 5) + 1;
  WriteLn(N, M);
end;

procedure Loops(Bag: TBag);
var
  I: Integer;
begin
  for I := 0 to Bag.Count do       // expect STWA7
    WriteLn(I);
  for I := 0 to Bag.Count - 1 do
    WriteLn(I);
end;

procedure Pointers(Flag: Boolean);
var
  P: PInt;
  N: Integer;
begin
  N := 1;
  P := nil;
  N := P^;                         // expect STWA5
  if Flag then
    P := @N;
  N := P^;
  WriteLn(N);
end;

procedure Swap(var X, Y: Integer);
var
  T: Integer;
begin
  T := X;
  X := Y;
  Y := T;
end;

procedure Show(X, Y: Integer);
begin
  WriteLn(X, Y);
end;

procedure Arguments(A, B: Integer);
var
  Buf: array[0..3] of Integer;
begin
  Swap(A, A);                      // expect STWA8
  Swap(A, B);
  Show(A, A);
  Swap(Buf[0], Buf[1]);
  Swap(Buf[1], buf[1]);            // expect STWA8
end;

// A part on the right of "and" or "or" may not be evaluated, so a later
// copy has not always passed it; a negated name is no operation to keep.
procedure ShortCircuits(Obj: TObject; I, J: Integer; Flag: Boolean);
var
  N, M: Integer;
  B: Boolean;
begin
  B := not Flag;
  B := not Flag;
  B := (Obj <> nil) and (I mod 3 = 0);
  N := I mod 3;
  N := I mod 3;                    // expect REDU20
  if (I > 0) or (J div 2 > 1) then
    WriteLn(B);
  M := J div 2;
  B := Obj is TBag;
  B := B and (Obj is TBag);        // expect REDU20
  WriteLn(N, M, B);
end;

begin
  ShortCircuits(nil, 1, 2, True);
  Precedence(1, 2, 3);
  Floats(1.0);
  Constants(True);
  Assignments(1, 2, nil);
  Reductions(1, 2);
  Loops(nil);
  Pointers(False);
  Arguments(1, 2);
end.
