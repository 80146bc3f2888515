program Main;
// What an argument of a routine the run does not know hands over: a
// variable passed whole (or a field passed whole) may be read or set by
// that routine; a variable that is an operand of the argument's expression
// (Path + 'x', Base + 1, F(X), A[I], Resp.Code) is only read.

uses
  Unread;  // not found

type
  TResponse = class
    Code: Integer;
  end;

  TPair = record
    Left, Right: Integer;
  end;

function Twice(N: Integer): Integer;
begin
  Result := N + N;
end;

procedure Operands;
var
  Path: string;
  Base: Integer;           // expect WARN3 Base, WARN7 Base
  Scale: Integer;
  Resp: TResponse;
  Items: array[0..3] of Integer;  // expect WARN8 Items
  I: Integer;
  Passed: Integer;         // expect WARN8 Passed
  Kept: string;            // expect WARN6 Kept
  Pair: TPair;             // expect WARN8 Pair
  Flag: Boolean;
begin
  Path := 'a';
  UnknownRoutine(Path + 'x');
  UnknownRoutine(Base + 1);
  Scale := 2;
  UnknownRoutine(Twice(Scale) * 2);
  UnknownRoutine(-Scale);
  Resp := TResponse.Create;
  UnknownRoutine(Resp.Code);
  I := 1;
  UnknownRoutine(Items[I]);
  UnknownRoutine(Items[I] + I);
  UnknownRoutine(Passed);
  Passed := 1;
  WriteLn(Passed);
  Kept := 'b';
  UnknownRoutine(Kept);
  Resp.Free;
  UnknownRoutine(Pair.Left * 2);
  UnknownRoutine(Pair.Right);
  Pair.Left := 1;
  Flag := Scale > 1;
  UnknownRoutine(not Flag);
  UnknownRoutine((Scale) < 2, Flag and (Scale > 0));
  WriteLn(Scale:4, Flag);
end;

// A value parameter read in an operand is not possibly set.
procedure Step(Count: Integer; Total: Integer);  // expect WARN12 Total
begin
  UnknownRoutine(Count + 1);
  UnknownRoutine(Total);
end;

// Inc and Dec read their variable before they set it.
procedure Counters;
var
  Up: Integer;             // expect WARN7 Up
  Down: Integer;           // expect WARN7 Down
  Started: Integer;
begin
  Inc(Up);
  Dec(Down, 2);
  Started := 0;
  Inc(Started);
  WriteLn(Up, Down, Started);
end;

begin
  Operands;
  Step(1, 2);
  Counters;
end.
