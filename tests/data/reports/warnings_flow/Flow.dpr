program Flow;

uses
  SysUtils;

type
  TNode = class
    Next: TNode;
    Value: Integer;
    function Sum: Integer; // expect WARN19 Sum
    procedure Visit; // expect WARN19 Visit
    procedure Clear; // expect WARN19 Clear, STWA3 Clear
  end;

  TTickEvent = procedure(Sender: TObject) of object;

  // Naming a method as a value is no call: no recursion, no self-call.
  TTicker = class
    OnTick: TTickEvent;
    procedure Start;
    procedure Tick(Sender: TObject);
    procedure Rearm(Sender: TObject);
  end;

procedure Log(const S: string);
begin
  WriteLn(S);
end;

function Fact(N: Integer): Integer; // expect WARN19 Fact
begin
  if N <= 1 then
    Result := 1
  else
    Result := N * Fact(N - 1);
end;

procedure Ping(N: Integer); forward; // expect WARN19 Ping

procedure Pong(N: Integer); // expect WARN19 Pong
begin
  if N > 0 then Ping(N - 1);
end;

procedure Ping(N: Integer);
begin
  Pong(N);
end;

procedure Forever(N: Integer); // expect WARN19 Forever, STWA3 Forever
begin
  Log(IntToStr(N));
  Forever(N + 1);
end;

procedure Guarded(N: Integer); // expect WARN19 Guarded
begin
  if N = 0 then Exit;
  Guarded(N - 1);
end;

function Twice(N: Integer): Integer; // expect WARN19 Twice
begin
  Result := (N = 0) or (Twice(N - 1) > 0);
end;

procedure Show(const S: string); overload;
begin
  Log(S);
end;

// The call may be taken for the routine itself when its overload is not
// resolved: overloads are not judged.
procedure Show(N: Integer); overload;
begin
  Show(IntToStr(N));
end;

function Answer: Integer;
begin
  Answer := 42;
end;

function TNode.Sum: Integer;
begin
  Result := Value;
  if Next <> nil then
    Result := Result + Next.Sum;
end;

procedure TNode.Visit;
begin
  Log(IntToStr(Value));
  Next.Visit;
end;

procedure TNode.Clear;
begin
  Value := 0;
  Clear;
end;

procedure TTicker.Start;
begin
  OnTick := Tick;
end;

procedure TTicker.Tick(Sender: TObject);
begin
  OnTick := nil;
  Start;
end;

procedure TTicker.Rearm(Sender: TObject);
begin
  OnTick := Rearm;
end;

procedure Loops(Flag: Boolean);
var
  I: Integer;
begin
  for I := 1 to 9 do; // expect WARN29
  for I := 1 to 9 do Log('x');
  if Flag then; // expect WARN30
  if Flag then Log('y');
  if Flag then Log('z') else ;
  while not Flag do ; // expect WARN33
  while Flag do Flag := False;
  while not Flag do { until the other thread sets it } ;
  for I := 1 to 9 do {$IFDEF NEVER_DEFINED} Log('y') {$ENDIF};
  repeat until Flag; // expect WARN32
  repeat Flag := True until Flag;
end;

procedure Handlers;
begin
  try
    Log('a');
  except
    on E: EConvertError do ; // expect WARN31
    on EAbort do Log('abort');
  end;
  try
    Log('b');
  except
    on E: EConvertError do Log('first');
    on EAbort do Log('abort');
    on X: EConvertError do Log('second'); // expect WARN48
  end;
  try
    Log('c');
  except
    on E: EConvertError do Log('one');
    on E: EAbort do
      try
        Log('d');
      except
        on EConvertError do Log('nested');
      end;
  end;
end;

// Each call reads the next value: a call without parentheses.
function NextValue: Integer;
begin
  Result := 1;
end;

// A value copied twice in a row changes nothing the second time; a step
// repeated on purpose (B := B + 1, a call) is no finding.
procedure Copies(var A, B: Integer);
begin
  A := B;
  A := B; // expect WARN47
  B := B + 1;
  B := B + 1;
  A := NextValue;
  A := NextValue;
  B := A;
  Log('x');
  Log('x');
end;

// A handler whose statement is empty before the end of the except part.
procedure LastHandler;
begin
  try
    Log('e');
  except on EAbort do end; // expect WARN31
end;

procedure NoParams(); // expect WARN37
begin
  Log('none');
end;

procedure Jumps(N: Integer);
label
  Inside, Again, Retry, Skip, 10;
var
  I: Integer;
begin
  if N > 5 then goto Inside;
  for I := 1 to N do
  begin
    Log('loop');
Inside: // expect WARN22
    Log(IntToStr(I));
  end;
  while N > 0 do
  begin
Again:
    Dec(N);
    if N = 3 then goto Again;
  end;
  for I := 1 to N do
  begin
Skip:
    if I = 0 then goto Skip;
  end;
  if N < 0 then goto 10;
  while N < 0 do
  begin
10: // expect WARN23
    Inc(N);
  end;
  goto Retry;
  repeat
Retry: // expect WARN23
    Inc(N);
  until N > 10;
end;

var
  Root: TNode;

type
  TRing = class
    Value: Integer;
    procedure Reset; // expect WARN19 Reset, STWA3 Reset
  end;

// Written through Self, the call is the same call.
procedure TRing.Reset;
begin
  Value := Value + 1;
  Self.Reset;
end;

begin
  Log(IntToStr(Fact(5)));
  Ping(3);
  Forever(0);
  Guarded(3);
  Log(IntToStr(Twice(2)));
  Log(IntToStr(Answer));
  Show(1);
  Root := TNode.Create;
  Log(IntToStr(Root.Sum));
  Root.Visit;
  Root.Clear;
  TTicker.Create.Start;
  Loops(True);
  Handlers;
  LastHandler;
  NoParams;
  Jumps(1);
end.
