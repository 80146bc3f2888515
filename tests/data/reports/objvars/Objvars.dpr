program Objvars;

uses
  SysUtils, Classes,
  RemoteLog in 'RemoteLog.pas';

type
  ILogger = interface
    ['{6C1E3C1A-0D0B-4E55-9A39-0B6C6B0B1F01}']
    procedure Log(const S: string);
    function Count: Integer;
  end;

  IRunner = interface
    ['{6C1E3C1A-0D0B-4E55-9A39-0B6C6B0B1F02}']
    procedure Run;
  end;

  TLogger = class(TInterfacedObject, ILogger)
  public
    Level: Integer;
    procedure Log(const S: string);
    function Count: Integer;
    procedure Flush;
  end;

  TFileLogger = class(TLogger, IRunner)
  public
    procedure Run;
  end;

  // Counts no references: its objects live until freed.
  TUncounted = class(TObject, ILogger)
  public
    function QueryInterface(const IID: TGUID; out Obj): HResult; stdcall;
    function _AddRef: Integer; stdcall;
    function _Release: Integer; stdcall;
    procedure Log(const S: string);
    function Count: Integer;
  end;

  TNoCount = class(TInterfacedObject, ILogger)
  public
    function _AddRef: Integer; stdcall;
    function _Release: Integer; stdcall;
    procedure Log(const S: string);
    function Count: Integer;
  end;

  TNotifyLog = procedure(const S: string) of object;

  THolder = class
  private
    FLog: ILogger;
    [weak] FWeakLog: ILogger;
    FObject: TLogger;
  public
    procedure Keep(Logger: TLogger);
    procedure KeepWeak(Logger: TLogger);
    destructor Destroy; override;
  end;

procedure TLogger.Log(const S: string);
begin
  WriteLn(S);
end;

function TLogger.Count: Integer;
begin
  Result := Level;
end;

procedure TLogger.Flush;
begin
end;

procedure TFileLogger.Run;
begin
end;

function TUncounted.QueryInterface(const IID: TGUID; out Obj): HResult;
begin
  Result := E_NOINTERFACE;
end;

function TUncounted._AddRef: Integer;
begin
  Result := -1;
end;

function TUncounted._Release: Integer;
begin
  Result := -1;
end;

procedure TUncounted.Log(const S: string);
begin
end;

function TUncounted.Count: Integer;
begin
  Result := 0;
end;

function TNoCount._AddRef: Integer;
begin
  Result := -1;
end;

function TNoCount._Release: Integer;
begin
  Result := -1;
end;

procedure TNoCount.Log(const S: string);
begin
end;

function TNoCount.Count: Integer;
begin
  Result := 0;
end;

procedure UseValue(Logger: ILogger);
begin
  Logger.Log('value');
end;

procedure UseConst(const Logger: ILogger);
begin
  Logger.Log('const');
end;

procedure UseObject(Logger: TLogger);
begin
  Logger.Flush;
end;

procedure THolder.Keep(Logger: TLogger);
begin
  FLog := Logger;
end;

procedure THolder.KeepWeak(Logger: TLogger);
begin
  FWeakLog := Logger;
  Logger.Free;
end;

destructor THolder.Destroy;
begin
  FObject.Free;
  inherited;
end;

// The count frees the object when Intf lets go; the Free frees it again.
procedure AssignedThenFreed;
var
  Obj: TLogger;
  Intf: ILogger;
begin
  Obj := TLogger.Create;
  try
    Intf := Obj;  // expect WARN53
    Intf.Log('x');
  finally
    Obj.Free;
  end;
end;

// A value parameter counts the object up and down again: it is gone after the call.
procedure PassedThenFreed;
var
  Obj: TFileLogger;
begin
  Obj := TFileLogger.Create;
  UseValue(Obj);  // expect WARN53
  FreeAndNil(Obj);
end;

function ResultThenDestroyed: ILogger;
var
  Obj: TLogger;
begin
  Obj := TLogger.Create;
  Result := Obj;  // expect WARN53
  Obj.Destroy;
end;

procedure FieldHandedThenFreed(Holder: THolder);
begin
  Holder.FObject := TLogger.Create;
  Holder.Keep(Holder.FObject);
end;

// Sound: a const parameter counts nothing; the object stays with its variable.
procedure ConstThenFreed;
var
  Obj: TLogger;
begin
  Obj := TLogger.Create;
  UseConst(Obj);
  Obj.Free;
end;

// Sound: classes that count no references.
procedure UncountedThenFreed;
var
  A: TUncounted;
  B: TNoCount;
  Intf: ILogger;
begin
  A := TUncounted.Create;
  Intf := A;
  Intf := nil;
  A.Free;
  B := TNoCount.Create;
  Intf := B;
  Intf := nil;
  B.Free;
end;

// Sound: freed before it is handed over, or never freed by the routine.
procedure FreedBeforeOrNever;
var
  Obj, Kept: TLogger;
  Intf: ILogger;
begin
  Obj := TLogger.Create;
  Obj.Free;
  Obj := TLogger.Create;
  Kept := TLogger.Create;
  Intf := Kept;
  Intf.Log('kept');
  UseObject(Obj);
end;

// Sound: the object is handed to an object parameter and an object variable.
procedure ObjectPlaces;
var
  Obj, Other: TLogger;
begin
  Obj := TLogger.Create;
  Other := Obj;
  UseObject(Obj);
  Other.Flush;
  Obj.Free;
end;

// Sound: the hand-over and the free lie on paths that exclude each other.
procedure EitherHandedOrFreed(Flag: Boolean; Kind: Integer);
var
  Obj: TLogger;
  Intf: ILogger;
begin
  Obj := TLogger.Create;
  if Flag then
    Intf := Obj
  else
    Obj.Free;
  Obj := TLogger.Create;
  case Kind of
    1: Intf := Obj;
    2: UseValue(Obj);
  else
    Obj.Free;
  end;
  Obj := TLogger.Create;
  try
    Intf := Obj;
  except
    Obj.Free;
    raise;
  end;
end;

// Handed over on one path, freed after the if on every path.
procedure HandedInBranchThenFreed(Flag: Boolean);
var
  Obj: TLogger;
  Intf: ILogger;
begin
  Obj := TLogger.Create;
  if Flag then
    Intf := Obj  // expect WARN53
  else
    Obj.Flush;
  Obj.Free;
end;

procedure InlineObject;
begin
  var Obj := TLogger.Create;
  var Intf: ILogger;
  Intf := Obj;  // expect WARN53
  Obj.Free;
end;

// Class, interface and routine of another unit.
procedure OtherUnit;
var
  Channel: TChannel;  // expect REDU18 Channel
  Sent: TChannel;
begin
  Channel := TChannel.Create;
  Channel.Send('one');
  Sent := TChannel.Create;
  Attach(Sent);  // expect WARN53
  Sent.Free;
end;

// REDU18: created and used only through ILogger's members.
procedure OnlyThroughInterface;
var
  L: TLogger;  // expect REDU18 L
  R: TFileLogger;  // expect REDU18 R
begin
  L := TLogger.Create;
  L.Log('one');
  WriteLn(L.Count);
  R := TFileLogger.Create;
  R.Run;
end;

// Not REDU18: a member of the class alone, a field, a free, handed on,
// compared, assigned from elsewhere, not counted, not used at all, or a
// member handed on as a method value.
procedure NotThroughInterface(Given: TLogger);
var
  A, B, C, D, E, F, G, H, M: TLogger;
  Notify: TNotifyLog;
  N: TNoCount;
  Obj: TObject;
begin
  A := TLogger.Create;
  A.Log('a');
  A.Flush;
  B := TLogger.Create;
  B.Level := 2;
  C := TLogger.Create;
  C.Log('c');
  C.Free;
  D := TLogger.Create;
  D.Log('d');
  UseObject(D);
  E := TLogger.Create;
  E.Log('e');
  if E <> nil then
    WriteLn('e');
  F := Given;
  F.Log('f');
  G := TLogger.Create;
  with G do
    Log('g');
  H := TLogger.Create;
  N := TNoCount.Create;
  N.Log('n');
  Obj := TObject.Create;
  Obj.Free;
  M := TLogger.Create;
  Notify := M.Log;
  Notify('m');
end;

begin
  AssignedThenFreed;
  PassedThenFreed;
  ResultThenDestroyed;
  FieldHandedThenFreed(nil);
  ConstThenFreed;
  UncountedThenFreed;
  FreedBeforeOrNever;
  ObjectPlaces;
  EitherHandedOrFreed(True, 1);
  HandedInBranchThenFreed(True);
  InlineObject;
  OtherUnit;
  OnlyThroughInterface;
  NotThroughInterface(nil);
end.
