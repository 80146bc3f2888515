program Main;
// Calls nested in a call of a routine the run does not know (declared in
// a unit it did not read): the inner call's result is that routine's
// argument, the inner call's own arguments are not.

uses
  Unread;

function Twice(const S: string): string; overload;
begin
  Result := S + S;
end;

function Twice(N: Integer): Integer; overload;
begin
  Result := N + N;
end;

function Half(N: Integer): Integer;
begin
  Result := N div 2;
end;

procedure Nested;
var
  Letters, Number, Count, Passed: string;  // expect WARN6 Passed
  Value: Integer;
begin
  Letters := 'abc';
  UnknownRoutine(Copy(Letters, 1, 2));
  Number := 'def';
  UnknownRoutine(Twice(Number));
  Value := 4;
  UnknownRoutine(Half(Value));
  Count := 'ghi';
  UnknownRoutine(Length(Count));
  Passed := 'jkl';
  UnknownRoutine(Passed);
end;

begin
  Nested;
end.
