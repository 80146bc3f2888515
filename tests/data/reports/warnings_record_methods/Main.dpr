program Main;
// A method called on a record (or old-style object) variable gets Self by
// reference, as a var argument: it may set the variable, so a routine the
// run does not know that takes the variable afterwards may read a value.
// So does a property written through the variable (its setter's Self),
// and a field written: a part of the variable is then set.
// A class method, a static one, a dynamic array's item and a class
// instance give the variable no Self.

uses
  Unread;  // not found

type
  TBlob = record
    A, B: Integer;
    procedure Clear;
    function Sum: Integer;
    class procedure Reset; static;
  end;

  TSized = record
  private
    FSize: Integer;
    procedure SetSize(Value: Integer);
  public
    property Size: Integer read FSize write SetSize;
  end;

  TWrapper = record
    Inner: TBlob;
  end;

  TCounter = object
    Count: Integer;
    procedure Reset;
  end;

  TWorker = class
    procedure Run;
  end;

var
  Fetch: function(var Buf; Size: Integer): Integer; stdcall;

procedure TBlob.Clear;
begin
  A := 0;
  B := 0;
end;

function TBlob.Sum: Integer;
begin
  Result := A + B;
end;

class procedure TBlob.Reset;
begin
end;

procedure TSized.SetSize(Value: Integer);
begin
  FSize := Value;
end;

procedure TCounter.Reset;
begin
  Count := 0;
end;

procedure TWorker.Run;
begin
end;

procedure ByMethod;
var
  Blob: TBlob;
begin
  Blob.Clear;
  Fetch(Blob, SizeOf(Blob));
  WriteLn(Blob.A);
end;

procedure MethodAfterFetch;
var
  Late: TBlob;  // expect WARN8 Late
begin
  Fetch(Late, SizeOf(Late));
  Late.Clear;
  WriteLn(Late.A);
end;

procedure ByClassMethod;
var
  Shared: TBlob;  // expect WARN8 Shared
begin
  Shared.Reset;
  Fetch(Shared, SizeOf(Shared));
end;

procedure ByFunctionMethod;
var
  Total: TBlob;
begin
  if Total.Sum > 0 then
    UnknownRoutine(Total);
end;

procedure ByObjectMethod;
var
  Counter: TCounter;
begin
  Counter.Reset;
  UnknownRoutine(Counter);
end;

procedure ByArrayItem;
var
  Items: array[0..1] of TBlob;
  Dynamic: array of TBlob;  // expect WARN4 Dynamic, WARN8 Dynamic
begin
  Items[0].Clear;
  UnknownRoutine(Items);
  Dynamic[0].Clear;
  UnknownRoutine(Dynamic);
end;

procedure ByFieldMethod;
var
  Wrapper: TWrapper;
begin
  Wrapper.Inner.Clear;
  UnknownRoutine(Wrapper);
end;

procedure ByProperty;
var
  Sized: TSized;
begin
  Sized.Size := 4;
  UnknownRoutine(Sized);
end;

procedure ByFieldWrite;
var
  Info: TBlob;
  Later: TBlob;  // expect WARN8 Later
begin
  Info.A := SizeOf(Info);
  Fetch(Info, SizeOf(Info));
  Fetch(Later, SizeOf(Later));
  Later.A := 0;
end;

procedure ByClassInstance;
var
  Worker: TWorker;  // expect WARN4 Worker, WARN7 Worker, WARN8 Worker
begin
  Worker.Run;
  UnknownRoutine(Worker);
end;

// A method that only reads leaves a value parameter unset.
procedure ShowSum(Blob: TBlob);
begin
  WriteLn(Blob.Sum);
end;

var
  Start: TBlob;
begin
  Fetch := nil;
  Start.Clear;
  ShowSum(Start);
  ByMethod;
  MethodAfterFetch;
  ByClassMethod;
  ByFunctionMethod;
  ByObjectMethod;
  ByArrayItem;
  ByFieldMethod;
  ByProperty;
  ByFieldWrite;
  ByClassInstance;
end.
