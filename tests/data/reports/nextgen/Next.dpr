program Next;
// Declarations the reference-counting compilers do not support.

type
  TRec = record
    Code: ShortString;  // expect NEXT1
    Text: string;
  end;

var
  A: AnsiString;   // expect NEXT1
  S: string;
  C: AnsiChar;     // expect NEXT1
  W: WideString;   // expect NEXT1
  Q: AnsiString;   // CVXOFF NEXT1
  R: TRec;

procedure Show(P: PAnsiChar);  // expect NEXT1 P
begin
  WriteLn(P);
end;

function Fast(X: Integer): Integer;  // expect NEXT3
asm
  mov eax, X
end;

procedure Mixed;  // expect NEXT3
begin
  asm
    nop
  end;
end;

procedure Plain;
begin
  WriteLn(S);
end;

begin
  A := 'a';
  S := 'b';
  C := 'c';
  W := 'w';
  Q := A;
  R.Code := 'x';
  R.Text := S;
  Show(PAnsiChar(A));
  WriteLn(C, W, Q, Fast(1));
  Mixed;
  Plain;
end.
