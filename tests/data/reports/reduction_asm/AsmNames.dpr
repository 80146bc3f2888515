program AsmNames;
// Names that only assembler code uses are used: parameters, locals,
// constants, fields reached through a record type or Self, routines it
// calls. Assembler may set what it names, so nothing it names is judged
// never set or read before set. Registers, instructions and labels are no
// names. An asm body reaches its parameters in registers and on the stack,
// named or not; an asm statement inside Pascal code only by name.

type
  TPair = packed record
    Lo: Cardinal;
    Hi: Cardinal;
    Spare: Cardinal;                   // expect REDU1 Spare
  end;
  TCounter = class
    FCount: Integer;
    procedure Bump;
  end;

const
  Offset = 4;
  Unused = 5;                          // expect REDU1 Unused

procedure Helper;
begin
end;

function OnlyInAsm(Value: Integer; Ignored: Integer): Integer;  // expect REDU1 Ignored, REDU13 OnlyInAsm
const
  Shift = 2;
var
  Work: Integer;
begin
  asm
    mov eax, Value
    shl eax, Shift
    mov Work, eax
    call Helper
  @@done:
  end;
  Result := Work;
end;

function AsmBody(P: Pointer): Cardinal; assembler;  // expect REDU13 AsmBody
asm
  mov eax, [P].TPair.Hi
  add eax, Offset
end;

function StrEnd(Chars: PAnsiChar; L: Cardinal): PAnsiChar; assembler;  // expect REDU13 StrEnd
asm
  MOV ECX,EDX
  MOV EDX,EDI
  MOV EDI,EAX
  XOR AL,AL
  REPNE SCASB
  MOV EAX,EDI
  MOV EDI,EDX
end;

procedure TCounter.Bump;
asm
  inc [eax].TCounter.FCount
end;

function Outer: Integer;  // expect REDU13 Outer
var
  Value: Integer;
  procedure Fill;  // expect REDU13 Fill
  asm
    mov Value, 1
  end;
begin
  Fill;
  Result := Value;
end;

var
  Pair: TPair;
  C: TCounter;
begin
  Pair.Lo := 1;
  C := TCounter.Create;
  C.Bump;
  WriteLn(OnlyInAsm(1, 2), AsmBody(@Pair), Pair.Lo, Outer, StrEnd('abc', 3) <> nil);
  C.Free;
end.
