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
  Buf: array[0..3] of AnsiChar;  // expect NEXT1
  Nums: array[0..3] of Integer;
  PW: PWideChar;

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
  Buf[0] := C;
  Nums[0] := 1;
  PW := PChar(S);
  WriteLn(Buf[0], Nums[0], PW);
  Show(PAnsiChar(A));
  WriteLn(C, W, Q, Fast(1));
  Mixed;
  Plain;
end.
