program Calls;
// Functions whose result nobody uses, routines called once, and local
// declarations nothing uses.
uses
  CallsUnit in 'CallsUnit.pas';

type
  TNotify = procedure;
  TWorker = class
    function Step: Boolean;                            // expect REDU12 Step
    function Peek: Integer; virtual;
    procedure Helper;
    procedure Run;
  end;

function Log(const S: string): Boolean;                // expect REDU12 Log
begin
  WriteLn(S);
  Result := True;
end;

function Check: Boolean;
begin
  Result := True;
end;

function Value: Integer;                               // expect REDU13 Value
begin
  Result := 1;
end;

procedure Once;                                        // expect REDU13 Once
const
  Unused = 3;                                          // expect REDU24 Unused
type
  TLocal = Integer;                                    // expect REDU24 TLocal
var
  Spare: Integer;                                      // expect REDU24 Spare
  Used: Integer;
label
  Nowhere;                                             // expect REDU24 Nowhere

  procedure Nested;                                    // expect REDU24 Nested
  begin
  end;

begin
  Used := Value;
  WriteLn(Used);
end;

procedure WithRecord;                                  // expect REDU13 WithRecord
type
  TPair = record
    A: Integer;
  end;
var
  P: TPair;
begin
  P.A := 1;
  WriteLn(P.A);
end;

function Callback(N: Integer): Integer;
begin
  Result := N;
end;

procedure Marks;                                       // expect REDU13 Marks
  procedure Mark(P: PInteger); overload;               // expect REDU13 Mark
  begin
    WriteLn(P^);
  end;
  function Mark(N: Integer): PInteger; overload;       // expect REDU12 Mark, REDU13 Mark
  begin
    New(Result);
    Result^ := N;
    Mark(Result);
  end;
begin
  Mark(1);
end;

procedure Handed;
begin
end;

procedure Recurse(N: Integer);
begin
  if N > 0 then
    Recurse(N - 1);
end;

procedure Twice;
begin
end;

function TWorker.Step: Boolean;
begin
  Result := False;
end;

function TWorker.Peek: Integer;
begin
  Result := 0;
end;

procedure TWorker.Helper;
begin
  Peek;
end;

procedure TWorker.Run;
begin
  Step;
  Step;
  Helper;
end;

var
  Proc: TNotify;
  W: TWorker;
begin
  Log('a');
  Log('b');
  if Check then
    Check;
  Once;
  WithRecord;
  Marks;
  Proc := Handed;
  RegisterHook(Callback);  // an unknown routine: Callback needs an argument, so it is handed on
  Proc;
  Recurse(2);
  Twice;
  Twice;
  UnitOnce;
  W := TWorker.Create;
  W.Run;
end.
