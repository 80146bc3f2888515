program Main;

// For-loop variables after and inside their loops, and functions whose
// result a call statement drops.

var
  Total: Integer;

function Twice(N: Integer): Integer;  // expect WARN44 Twice
begin
  Result := N * 2;
end;

function Checked(N: Integer): Boolean;
begin
  Result := N > 0;
end;

// A procedure of the same name: the call statement may be the procedure's.
procedure Note(const S: string); overload;
begin
  WriteLn(S);
end;

function Note(N: Integer): Integer; overload;
begin
  Result := N;
end;

procedure ReadAfter;
var
  I: Integer;  // expect WARN40 I
begin
  for I := 1 to 10 do
    Total := Total + I;
  Total := Total + I;
end;

procedure ReadAfterBreak;
var
  Found: Integer;  // expect WARN41 Found
begin
  for Found := 1 to 10 do
    if Found * Found > Total then
      Break;
  Total := Found;
end;

procedure ReadAfterSkippedLoop(Flag: Boolean);
var
  K: Integer;  // expect WARN41 K
begin
  K := 0;
  if Flag then
    for K := 1 to 10 do
      Total := Total + K;
  Total := Total + K;
end;

procedure OtherBranch(Flag: Boolean);
var
  M: Integer;
begin
  M := 0;
  if Flag then
    for M := 1 to 10 do
      Total := Total + M
  else
    Total := Total + M;
end;

procedure SetAfter;
var
  J, L: Integer;
begin
  for J := 1 to 10 do
    Total := Total + J;
  J := 0;
  Total := Total + J;
  for L := 1 to 3 do
    Total := Total + L;
  for L := 4 to 6 do
    Total := Total + L;
end;

// Reads and sets of one line in the order they run, and a set that only
// one branch makes.
procedure OneLine;
var
  P: Integer;  // expect WARN40 P
begin
  for P := 1 to 3 do Inc(Total); Total := Total + P;
end;

procedure SetInOneBranch(Flag: Boolean);
var
  Q: Integer;  // expect WARN41 Q
begin
  for Q := 1 to 3 do
    Inc(Total, Q);
  if Flag then
    Q := 0;
  Total := Total + Q;
end;

procedure NotUsed;
var
  Turn: Integer;  // expect WARN42 Turn
  Used: Integer;
  Letter: Char;  // expect WARN42 Letter
  Seen: Char;
begin
  for Turn := 1 to 3 do
    Inc(Total);
  for Letter in 'abc' do
    Inc(Total);
  for Seen in 'abc' do
    Total := Total + Ord(Seen);
  for Used := 1 to 3 do
  begin
    Inc(Total);
    Total := Total * Used;
  end;
end;

begin
  Twice(3);
  Note(5);
  Total := Twice(4);
  if Checked(Total) then
    ReadAfter;
  ReadAfterBreak;
  ReadAfterSkippedLoop(True);
  SetAfter;
  OtherBranch(False);
  OneLine;
  SetInOneBranch(True);
  NotUsed;
end.
