unit PathsUnit;

interface

procedure Straight;
procedure Branches(L: TObject);
procedure Loops(N: Integer);
procedure Handlers;
procedure Captured;
procedure Withs(B: Boolean);
procedure Selector(var Total: Integer);
function Endless(L: TObject): Integer;
procedure Bump(out N: Integer);  // expect WARN51 N
procedure Fill(out M: Integer; C: Boolean);  // expect WARN51 M
procedure Safe(out K: Integer);

implementation

uses
  SysUtils, Missing;

type
  TItem = class
    Value: Integer;
  end;
  TSpan = record
    First, Last: Integer;
  end;
  TPanelLike = class(TMissingControl)
  end;

procedure SetIt(var V: Integer);
begin
  V := 1;
end;

procedure Straight;
var
  First: Integer;    // expect WARN7
  Second: Integer;
  Sum: Integer;
  Count: Integer;    // expect WARN7
  Item: TItem;       // expect WARN7
  Text: string;      // managed: the compiler sets it up
  Given: Integer;
  Cast: Cardinal;
  Size: Integer;
begin
  Second := 1;
  Sum := First + Second;
  Count := Count + 1;  // the value is read before the assignment sets it
  WriteLn(Item.Value);
  SetIt(Given);
  Integer(Cast) := Sum;  // a cast target sets the variable
  Size := SizeOf(Size);  // SizeOf does not read its argument
  WriteLn(Text, Given, Sum, Cast, Size);
end;

procedure Branches(L: TObject);
var
  OnlyThen: Integer;  // expect WARN7
  Both: Integer;
  BeforeExit: Integer;
  BeforeRaise: Integer;
  Chosen: Integer;
  Unchosen: Integer;  // expect WARN7
begin
  if L = nil then OnlyThen := 1;
  WriteLn(OnlyThen);
  if L <> nil then Both := 1 else Both := 2;
  WriteLn(Both);
  if L <> nil then BeforeExit := 1 else Exit;
  WriteLn(BeforeExit);
  if L <> nil then BeforeRaise := 1 else raise Exception.Create('none');
  WriteLn(BeforeRaise);
  case BeforeExit of
    1: Chosen := 1;
  else
    Chosen := 2;
  end;
  WriteLn(Chosen);
  case BeforeExit of
    1: Unchosen := 1;
    2: Unchosen := 2;
  end;
  WriteLn(Unchosen);
end;

procedure Loops(N: Integer);
var
  InWhile: Integer;  // expect WARN7
  InRepeat: Integer;
  Index: Integer;
  Broken: Integer;
  Step: Integer;
begin
  while N > 0 do
  begin
    InWhile := N;
    Dec(N);
  end;
  WriteLn(InWhile);
  repeat
    InRepeat := 1;
  until InRepeat > 0;
  for Index := 1 to 3 do
    WriteLn(Index);
  Step := 0;
  repeat
    if Step > 2 then Break;
    Broken := 1;
    Inc(Step);
  until Broken > 0;  // a break leaves without the condition
  WriteLn(InRepeat, Step);
end;

procedure Handlers;
var
  InTry: Integer;      // expect WARN7
  InFinally: Integer;
  Both: Integer;
begin
  try
    InTry := StrToInt('1');
  except
    on E: Exception do
      WriteLn(E.Message);  // the handler sets E
  end;
  WriteLn(InTry);          // not set when the except part ran
  try
    InFinally := 1;
  finally
    WriteLn('done');
  end;
  WriteLn(InFinally);
  try
    Both := StrToInt('2');
  except
    Both := 0;
  end;
  WriteLn(Both);
end;

procedure Captured;
var
  ByLocal: Integer;
  Pointed: Integer;
  P: ^Integer;
  NeverSet: Integer;  // expect WARN7
  Target: Integer;
  Overlay: Integer absolute Target;

  procedure Init;
  begin
    ByLocal := 1;
  end;

begin
  Init;
  WriteLn(ByLocal);  // a local routine may set it
  P := @Pointed;
  P^ := 2;
  WriteLn(Pointed);  // set through the pointer
  if NeverSet > 0 then WriteLn(NeverSet);
  Overlay := 3;
  WriteLn(Target);  // set through the variable that overlays it
end;

function Query: Integer;
begin
  Result := 1;
end;

// A with over a record or class the run read in full opens no name it
// could not see: a local named inside it is the local.
procedure Withs(B: Boolean);
var
  Span: TSpan;
  Middle: Integer;  // expect WARN7
  Edge: Integer;
  Shown: Integer;
  Panel: TPanelLike;
  Item: TItem;
  Level: Integer;   // expect WARN7
  Ref: ^TSpan;      // expect WARN7
begin
  Span.First := 0;
  Span.Last := 0;
  if B then Middle := 1;
  with Span do
    Last := First + Middle;
  if B then Edge := 1;
  Panel := TPanelLike.Create;
  with Panel do
    Shown := Edge;  // Edge may be a member of the ancestor the run did not read
  Item := TItem.Create;
  if B then Level := 1;
  with Item do
    Value := Level;
  Item.Free;
  Panel.Free;
  if B then Ref := @Span;
  with Ref^ do  // the with's own expression reads Ref
    Last := 0;
  WriteLn(Span.Last, Shown);
end;

// A case selector is read, though a branch holds ":=".
procedure Selector(var Total: Integer);
var
  Kind: Integer;  // expect WARN7
begin
  case Kind of
    1: Total := 2;
  end;
end;

function Endless(L: TObject): Integer;
var
  Found: Integer;
  Turned: Integer;
  Depth: Integer;
  Bounds: TRect;
  Width: Integer;
  Left: Integer;  // never set; inside the with, Left is the record's field
  Handle: Integer;
begin
  repeat
    if L <> nil then
    begin
      Found := Query;
      if Found > 0 then Break;
    end;
  until False;  // only the break leaves, after Found is set
  while True do
  begin
    Turned := Query;
    if Turned > 0 then Break;
  end;
  TUnknownReader(L).GetDepth(Depth);  // a routine the run cannot see may set it
  with Bounds do
    Width := Right - Left;  // fields of a record of an unknown type
  Handle := (L as TMissingEdit).Handle;  // the member of a type the run cannot see
  Result := Found + Turned + Depth + Width + Handle;
end;

procedure Bump(out N: Integer);
begin
  N := N + 1;  // the value is read before the assignment sets it
end;

procedure Fill(out M: Integer; C: Boolean);
begin
  if C then M := 1;
  WriteLn(M);
end;

procedure Safe(out K: Integer);
begin
  K := 0;
  WriteLn(K);
end;


// Forty locals, more than the first table of a body holds: each keeps its
// own verdict, and the bodies after it start with nothing set.
procedure ManyLocals;
var
  L01: Integer;
  L02: Integer;
  L03: Integer;
  L04: Integer;
  L05: Integer;
  L06: Integer;
  L07: Integer;  // expect WARN7
  L08: Integer;
  L09: Integer;
  L10: Integer;
  L11: Integer;
  L12: Integer;
  L13: Integer;
  L14: Integer;
  L15: Integer;
  L16: Integer;
  L17: Integer;
  L18: Integer;
  L19: Integer;
  L20: Integer;
  L21: Integer;
  L22: Integer;
  L23: Integer;
  L24: Integer;
  L25: Integer;
  L26: Integer;
  L27: Integer;
  L28: Integer;
  L29: Integer;
  L30: Integer;
  L31: Integer;
  L32: Integer;
  L33: Integer;
  L34: Integer;
  L35: Integer;
  L36: Integer;
  L37: Integer;
  L38: Integer;  // expect WARN7
  L39: Integer;
  L40: Integer;

  procedure Nested;
  var
    Inner: Integer;  // expect WARN7
  begin
    WriteLn(Inner);
  end;

begin
  L01 := 1;
  L02 := 2;
  L03 := 3;
  L04 := 4;
  L05 := 5;
  L06 := 6;
  L08 := 8;
  L09 := 9;
  L10 := 10;
  L11 := 11;
  L12 := 12;
  L13 := 13;
  L14 := 14;
  L15 := 15;
  L16 := 16;
  L17 := 17;
  L18 := 18;
  L19 := 19;
  L20 := 20;
  L21 := 21;
  L22 := 22;
  L23 := 23;
  L24 := 24;
  L25 := 25;
  L26 := 26;
  L27 := 27;
  L28 := 28;
  L29 := 29;
  L30 := 30;
  L31 := 31;
  L32 := 32;
  L33 := 33;
  L34 := 34;
  L35 := 35;
  L36 := 36;
  L37 := 37;
  L39 := 39;
  L40 := 40;
  Nested;
  WriteLn(L01 + L07 + L20 + L38 + L40);
end;

procedure AfterManySet;
var
  L01, L07: Integer;
begin
  L07 := 1;
  L01 := L07;
  WriteLn(L01);
end;

procedure AfterManyUnset;
var
  L20: Integer;  // expect WARN7
begin
  WriteLn(L20);
end;

end.
