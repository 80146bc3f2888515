program Vars;

uses
  VarUnit;

type
  TRec = record
    X: Integer;
  end;
  TNotify = procedure(Sender: TObject) of object;
  TCountProc = procedure(var N: Integer);

var
  SetOnly: Integer;  // expect WARN5
  ReadOnly: Integer;  // expect WARN3 ReadOnly, WARN50 ReadOnly
  SetAndRead: Integer;
  PassedVar: Integer;
  PassedOut: Integer;  // expect WARN5
  PassedUnknown: Integer;  // expect WARN6
  ReadUnknown: Integer;  // expect WARN4
  Initialized: Integer = 5;
  InitRead: Integer = 5;
  Target: Integer;
  Overlay: Integer absolute Target;  // expect WARN14
  RecVar: TRec;
  Guard: IInterface;
  Pointed: Integer;
  Ptr: ^Integer;  // expect WARN49 Ptr
  Suppressed: Integer;  // CVXOFF WARN5

procedure Bump(var V: Integer);
begin
  V := V + 1;
end;

procedure Fill(out V: Integer);
begin
  V := 1;
end;

procedure Show(const V: Integer);
begin
  WriteLn(V);
end;

procedure Look(var N: Integer);  // expect WARN9 N
begin
  WriteLn(N);
end;

// Named in a table of a procedural type: that type fixes the parameter list.
procedure Peek(var N: Integer);
begin
  WriteLn(N);
end;

const
  Counters: array[0..0] of TCountProc = (Peek);

function Told(var V: Integer): Integer;
begin
  V := 2;
  Result := V;
end;

// A call in a case selector is a call: its var argument is set, though
// a branch holds ":=".
procedure Picked;
var
  Code: Integer;
  Choice: Integer;
begin
  case Told(Code) of
    2: Choice := Code;
  else
    Choice := 0;
  end;
  Show(Choice);
end;

procedure Work;
begin
  SetOnly := 1;
  Show(ReadOnly);
  SetAndRead := 2;
  Show(SetAndRead);
  Look(SetAndRead);
  Counters[0](SetAndRead);
  PassedVar := 1;
  Bump(PassedVar);
  Fill(PassedOut);
  PassedUnknown := 3;
  NotDeclared(PassedUnknown);
  NotDeclared(ReadUnknown);
  Show(ReadUnknown);
  Show(InitRead);
  Overlay := 4;
  Show(Target);
  RecVar.X := 1;
  Show(RecVar.X);
  Guard := nil;
  Ptr := @Pointed;
  Show(Ptr^);
  Suppressed := 1;
end;

// Passed to a routine the run does not know before any set: that routine
// may read it. Hidden also reads as never set, but is suppressed there.
procedure Probe;
var
  Early: Integer;  // expect WARN8 Early
  Later: Integer;
  Hidden: Integer;  { expect WARN8 Hidden } // CVXOFF WARN4
begin
  NotDeclared(Early);
  Early := 1;
  Show(Early);
  Later := 1;
  NotDeclared(Later);
  Show(Later);
  NotDeclared(Hidden);
  Show(Hidden);
end;

// A value cast set in part sets its variable: TMethod(Handler).Code := P
// sets Handler; a cast that is only read leaves Missed unset.
procedure Patch(Code: Pointer);
var
  Handler: TNotify;
  Missed: TNotify;  // expect WARN3 Missed
begin
  TMethod(Handler).Code := Code;
  TMethod(Handler).Data := nil;
  Handler(nil);
  if TMethod(Missed).Code <> nil then
    Missed(nil);
end;

begin
  Patch(nil);
  Work;
  Probe;
  Picked;
  Show(Used);
  WriteLn(Convert(PChar('x')) <> nil);
end.
