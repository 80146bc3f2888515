program Main;
// A routine, a method and an object each go to the overload of their own
// kind of procedural or interface parameter, whichever is declared first;
// a function giving a method reference, called or not, and an anonymous
// method go to the "reference to" one. Each overload has its own calls.

type
  TPlainProc = procedure;
  TMethodProc = procedure of object;
{$IFNDEF FPC}
  TTaskRef = reference to procedure;
{$ENDIF}
  IRunnable = interface
    procedure Run;
  end;

  TRunner = class(TInterfacedObject, IRunnable)
  public
    procedure Run;
    procedure Step;
  end;

  TTask = class
  public
{$IFNDEF FPC}
    constructor Create(const T: TTaskRef); overload;
{$ENDIF}
    constructor Create(const R: IRunnable); overload;
    constructor Create(M: TMethodProc); overload;
    constructor Create(P: TPlainProc); overload;
  end;

procedure TRunner.Run;
begin
  WriteLn('run');
end;

procedure TRunner.Step;
begin
  WriteLn('step');
end;

{$IFNDEF FPC}
constructor TTask.Create(const T: TTaskRef);
begin
  T;
end;
{$ENDIF}

constructor TTask.Create(const R: IRunnable);
begin
  R.Run;
end;

constructor TTask.Create(M: TMethodProc);
begin
  M;
end;

constructor TTask.Create(P: TPlainProc);
begin
  P;
end;

function Schedule(P: TPlainProc): Integer; overload;  // expect REDU13 Schedule
begin
  P;
  Result := 1;
end;

function Schedule(M: TMethodProc): Integer; overload;  // expect REDU13 Schedule
begin
  M;
  Result := 2;
end;

function Schedule(const R: IRunnable): Integer; overload;  // expect REDU13 Schedule
begin
  R.Run;
  Result := 3;
end;

procedure Work;
begin
  WriteLn('work');
end;

{$IFNDEF FPC}
function MakeTask: TTaskRef;
begin
  Result :=
    procedure
    begin
      WriteLn('task');
    end;
end;
{$ENDIF}

procedure Start;  // expect REDU13 Start
var
  Runner: TRunner;
  Count: Integer;
begin
  Runner := TRunner.Create;
  TTask.Create(Work).Free;
  TTask.Create(Runner.Step).Free;
  TTask.Create(TRunner.Create).Free;
{$IFNDEF FPC}
  TTask.Create(MakeTask).Free;
  TTask.Create(MakeTask()).Free;
  TTask.Create(
    procedure
    begin
      WriteLn('anonymous');
    end).Free;
{$ENDIF}
  Count := Schedule(Work);
  Count := Count + Schedule(Runner.Step);
  Count := Count + Schedule(TRunner.Create);
  WriteLn(Count);
  Runner.Free;
end;

begin
  Start;
end.
