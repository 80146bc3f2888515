program Blocks;
// Managed locals of a var section whose uses share one nested block, and
// the cases that keep a local where it is.

type
  IThing = interface
    procedure Run;
  end;
  TProc = reference to procedure;
  TBox = record
    X: string;
  end;

var
  Verbose: Boolean;
  Count: Integer;
  Box: TBox;

procedure InBranch;
var
  S: string;  // expect OPTI10 S
begin
  if Verbose then
  begin
    S := 'n';
    WriteLn(S);
  end;
end;

procedure AroundLoop;
var
  Line: string;  // expect OPTI10 Line
  I: Integer;
begin
  if Verbose then
  begin
    Line := '';
    for I := 1 to Count do
    begin
      Line := Line + '*';
      WriteLn(Line);
    end;
  end;
end;

procedure InCaseBranch(K: Integer);
var
  A: array of Integer;  // expect OPTI10 A
  T: IThing;            // expect OPTI10 T
begin
  case K of
    1:
      begin
        SetLength(A, 2);
        WriteLn(Length(A));
      end;
    2:
      begin
        T := nil;
        if T <> nil then T.Run;
      end;
  end;
end;

procedure InLoopOnly;
var
  S: string;
  I: Integer;
begin
  for I := 1 to Count do
  begin
    S := S + 'x';
    WriteLn(S);
  end;
  repeat
    begin
      WriteLn(I);
    end;
  until True;
end;

procedure SiblingBlocksOnOneLine;
var
  S: string;
begin
  if Verbose then begin S := 'a'; WriteLn(S) end else begin WriteLn(S) end;
end;

procedure BodyAndBlock;
var
  S: string;
begin
  S := 'a';
  if Verbose then
  begin
    WriteLn(S);
  end;
end;

procedure NotManaged;
var
  N: Integer;
  P: ShortString;
begin
  if Verbose then
  begin
    N := 1;
    P := 'p';
    WriteLn(N, P);
  end;
end;

procedure OnlyAssigned;
var
  S: string;
begin
  if Verbose then
  begin
    S := 'never read';
  end;
end;

procedure FromLocalRoutine;
var
  S: string;

  procedure Show;
  begin
    WriteLn(S);
  end;

begin
  if Verbose then
  begin
    S := 'x';
    Show;
  end;
end;

procedure FromAnonymousMethod;
var
  S: string;
  P: TProc;
begin
  if Verbose then
  begin
    S := 'x';
    P := procedure begin WriteLn(S) end;
    P;
  end;
end;

procedure AddressTaken;
var
  S: string;
  P: ^string;
begin
  if Verbose then
  begin
    P := @S;
    P^ := 'x';
    WriteLn(S);
  end;
end;

procedure Overlaid;
var
  S: string;
  Raw: Pointer absolute S;
begin
  if Verbose then
  begin
    S := 'x';
    WriteLn(S, Raw <> nil);
  end;
end;

procedure InWith(var B: TBox);
var
  S: string;
begin
  if Verbose then
  begin
    with B do
    begin
      X := 'y';
      S := 'x';
    end;
    WriteLn(S);
  end;
end;

procedure WithLabel;
label
  Again;
var
  S: string;
begin
  if Verbose then
  begin
    S := 'x';
    WriteLn(S);
    goto Again;
  end;
Again:
end;

function Described: string;
begin
  if Verbose then
  begin
    Result := 'x';
    WriteLn(Result);
  end;
end;

procedure InHandler;
var
  Msg: string;  // expect OPTI10 Msg
begin
  try
    WriteLn;
  except
    on E: TObject do
    begin
      Msg := 'failed';
      WriteLn(Msg);
    end;
  end;
end;

procedure AlreadyInline;
begin
  if Verbose then
  begin
    var S: string := 'x';
    WriteLn(S);
  end;
end;

begin
  InBranch;
  AroundLoop;
  InCaseBranch(Count);
  InLoopOnly;
  SiblingBlocksOnOneLine;
  BodyAndBlock;
  NotManaged;
  OnlyAssigned;
  FromLocalRoutine;
  FromAnonymousMethod;
  AddressTaken;
  Overlaid;
  InWith(Box);
  WithLabel;
  AlreadyInline;
  WriteLn(Described);
  InHandler;
end.
