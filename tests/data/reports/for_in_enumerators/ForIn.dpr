program ForIn;
// "for X in C" calls C.GetEnumerator, the enumerator's MoveNext and reads
// its Current on every turn, though the code names none of them.

type
  TNumbers = class;

  TNumbersEnumerator = class
  private
    FNumbers: TNumbers;
    FIndex: Integer;
  public
    constructor Create(ANumbers: TNumbers);
    function GetCurrent: Integer;
    function MoveNext: Boolean;
    function Reset: Boolean;  // expect REDU1 Reset
    property Current: Integer read GetCurrent;
  end;

  TNumbers = class
  public
    function GetEnumerator: TNumbersEnumerator;
  end;

  TWordsEnumerator = record
    Index: Integer;
    function MoveNext: Boolean;
    function GetCurrent: string;
    property Current: string read GetCurrent;
  end;

  TWords = class
  end;

  TWordsHelper = class helper for TWords
    function GetEnumerator: TWordsEnumerator;
  end;

  // Enumerated only as Self, in its own method.
  TDigits = class
  public
    function GetEnumerator: TWordsEnumerator;
    function Joined: string;
  end;

  // Enumerated only as what a call with a variable argument returns.
  TLetters = class
  public
    function GetEnumerator: TWordsEnumerator;
  end;

function LettersFor(Count: Integer): TLetters;
begin
  Result := TLetters.Create;
  if Count < 0 then
    Result.Free;
end;

constructor TNumbersEnumerator.Create(ANumbers: TNumbers);
begin
  FNumbers := ANumbers;
  FIndex := -1;
end;

function TNumbersEnumerator.GetCurrent: Integer;
begin
  Result := FIndex;
end;

function TNumbersEnumerator.MoveNext: Boolean;
begin
  Inc(FIndex);
  Result := (FIndex < 3) and (FNumbers <> nil);
end;

function TNumbersEnumerator.Reset: Boolean;
begin
  FIndex := -1;
  Result := True;
end;

function TNumbers.GetEnumerator: TNumbersEnumerator;
begin
  Result := TNumbersEnumerator.Create(Self);
end;

function TWordsEnumerator.MoveNext: Boolean;
begin
  Inc(Index);
  Result := Index < 2;
end;

function TWordsEnumerator.GetCurrent: string;
begin
  Result := 'word';
end;

function TWordsHelper.GetEnumerator: TWordsEnumerator;
begin
  Result.Index := -1;
end;

function TDigits.GetEnumerator: TWordsEnumerator;
begin
  Result.Index := -1;
end;

function TLetters.GetEnumerator: TWordsEnumerator;
begin
  Result.Index := -1;
end;

function TDigits.Joined: string;
var
  D: string;
begin
  Result := '';
  for D in Self do
    Result := Result + D;
end;

var
  Numbers: TNumbers;
  Digits: TDigits;
  Letters: TLetters;
  Count: Integer;
  Words: TWords;
  N: Integer;
  W: string;
begin
  Numbers := TNumbers.Create;
  for N in Numbers do
    WriteLn(N);
  Words := TWords.Create;
  for W in Words do
    WriteLn(W);
  Numbers.Free;
  Words.Free;
  Count := 2;
  Letters := LettersFor(Count);
  for W in LettersFor(Count) do
    WriteLn(W);
  Letters.Free;
  Digits := TDigits.Create;
  WriteLn(Digits.Joined);
  Digits.Free;
end.
