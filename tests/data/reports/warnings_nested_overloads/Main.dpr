program Main;
// An overloaded call that is the argument of another call is chosen by its
// own arguments, as the compiler chooses it, not by the parameter it goes
// to; the names it takes get the chosen overload's parameter kinds.

uses
  Unread;  // not found

type
  TEvent = record
    constructor Create(Level: Integer; const Msg: string; E: TObject); overload;
    constructor Create(Level: Integer; Kind: Integer; const Msg: string; Cls: TClass); overload;
  end;

  TLogger = class
    procedure DoLog(const Ev: TEvent);
  end;

constructor TEvent.Create(Level: Integer; const Msg: string; E: TObject);
begin
end;

constructor TEvent.Create(Level: Integer; Kind: Integer; const Msg: string; Cls: TClass);
begin
end;

procedure TLogger.DoLog(const Ev: TEvent);
begin
end;

procedure DoLog(const Ev: TEvent);
begin
end;

procedure UseI(I: Integer);
begin
end;

function Scale(const S: string): Integer; overload;
begin
  Result := Length(S);
end;

function Scale(var N: Integer): Integer; overload;
begin
  N := N * 2;
  Result := N;
end;

// The three-parameter constructor, whose parameters all take a value.
procedure Log(Level: Integer; const Msg: string);
begin
  DoLog(TEvent.Create(Level, Msg, nil));
end;

procedure LogTo(Logger: TLogger; Level: Integer);
begin
  Logger.DoLog(TEvent.Create(Level, 'm', nil));
end;

// Handed whole to a routine the run does not know, a value parameter may
// still be set.
procedure LogMore(Level: Integer; Passed: Integer);  // expect WARN12 Passed
begin
  DoLog(TEvent.Create(Level, 2, 'm', nil));
  UnknownRoutine(Passed);
end;

// Scale(Name) takes a string: Name is read, not set by a var parameter.
procedure Measure;
var
  Name: string;  // expect WARN3 Name
begin
  UseI(Scale(Name));
end;

begin
  Log(1, 'x');
  LogTo(nil, 2);
  LogMore(3, 4);
  Measure;
end.
