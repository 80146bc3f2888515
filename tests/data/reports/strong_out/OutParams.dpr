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

procedure Guarded(out N: Integer; B: Boolean);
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
end.
