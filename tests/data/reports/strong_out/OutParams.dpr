program OutParams;
// Out parameters read before anything sets them.

type
  TPair = record
    A, B: Integer;
  end;
  TNumbers = array of Integer;

procedure Grow(out N: Integer);                        // expect STWA10 N
begin
  N := N + 1;
end;

procedure Show(out S: string);                         // expect STWA10 S
begin
  WriteLn(S);
  S := 'shown';
end;

procedure Fill(out N: Integer);
begin
  N := 1;
  WriteLn(N);
end;

procedure Later(out N: Integer; B: Boolean);
begin
  if B then
    N := 1
  else
    N := 2;
  WriteLn(N);
end;

procedure Sized(out A: TNumbers);
begin
  SetLength(A, 2);
  A[0] := Length(A);
end;

procedure Fields(out P: TPair);
begin
  P.A := 1;
  P.B := P.A;
end;

procedure Guarded(out N: Integer; B: Boolean);          // expect STWA10 N
begin
  if B then
    WriteLn(N);
  N := 0;
end;

procedure ByNested(out N: Integer);
  procedure SetIt;
  begin
    N := 3;
  end;
begin
  SetIt;
  WriteLn(N);
end;

// A read inside a loop before a set later in the loop may read the set
// of an earlier turn.
procedure Turns(out N: Integer; B: Boolean);
begin
  while B do
  begin
    if N > 0 then
      B := False;
    N := 1;
  end;
end;

procedure Loops(out N: Integer);                        // expect STWA10 N
var
  I: Integer;
begin
  for I := 1 to 3 do
    WriteLn(N);
  N := 0;
end;

// A path that left the loop early may have set it.
procedure LeftEarly(out N: Integer; B: Boolean);
begin
  repeat
    if B then
    begin
      N := 1;
      Break;
    end;
  until True;
  WriteLn(N);
end;

// A path that set it may have gone on in the other branch's stead.
procedure Branches(out N: Integer; B: Boolean);
begin
  if B then
    N := 1;
  WriteLn(N);
end;

// The exception may come after the set.
procedure Handled(out N: Integer);
begin
  try
    N := Length(ParamStr(1));
  except
    WriteLn(N);
  end;
end;

procedure HandledFirst(out N: Integer);                 // expect STWA10 N
begin
  try
    WriteLn('try');
  except
    WriteLn(N);
  end;
  N := 0;
end;

var
  I: Integer;
  S: string;
  A: TNumbers;
  P: TPair;
begin
  Grow(I);
  Show(S);
  Fill(I);
  Later(I, True);
  Sized(A);
  Fields(P);
  Guarded(I, False);
  ByNested(I);
  Turns(I, False);
  Loops(I);
  LeftEarly(I, True);
  Branches(I, True);
  Handled(I);
  HandledFirst(I);
end.
