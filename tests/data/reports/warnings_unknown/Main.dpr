program Main;
// A variable whose type comes from a unit the run did not find may be an
// interface held for its lifetime (a lock or guard): set and never read, it
// is only possibly never referenced.

uses
  Unseen;  // not found

type
  IGuard = interface
    procedure Release;
  end;

function MakeGuard: IGuard;
begin
  Result := nil;
end;

procedure Work;
var
  Lock: TUnseenLock;        // expect WARN6 Lock
  Count: Integer;           // expect WARN5 Count
  Guard: IGuard;
begin
  Lock := AcquireUnseenLock;
  Count := 1;
  Guard := MakeGuard;
end;

// Of a type the run does not know, it may be an interface: let go on
// purpose, it is no variable set but not later used.
procedure Edit;
var
  Writer: TUnseenWriter;
begin
  Writer := UnseenWriter;
  try
    Writer.Insert(0);
  finally
    Writer := nil;
  end;
end;

// A record of a type the run does not know is set a field at a time.
procedure Place;
var
  Pt: TUnseenPoint;
begin
  Pt.X := 1;
  WriteLn(Pt.X);
end;

// Exit(X) reads X: the function hands it back.
function Handed: TObject;
var
  Made: TObject;
begin
  Made := TObject.Create;
  Exit(Made);
end;

// Inside a with over a value the run cannot see into, X and Y may be the
// value's fields; outside it Early is surely the local variable.
procedure Shift;
var
  X, Y: Integer;
  Early: Integer;           // expect WARN8 Early
begin
  with UnseenOrigin(0, 0) do
    Offset(X, Y);
  UnseenUse(Early);
  X := 1;
  Y := 2;
  Early := 3;
  WriteLn(X, Y, Early);
end;

// A cast to a string type of a variable of another kind converts it: the
// routine gets a new string, the variable is only read. A cast of a pointer
// or of a string of the same kind reinterprets the variable, which the
// routine may take by reference. PChar(S) of a string is a pointer the
// compiler makes to its characters: S is only read; Pointer(S) is S itself.
procedure Convert(Kind: Integer);
var
  S: string;
  P: PChar;
  Raw: Pointer;             // expect WARN6 Raw
  Same: string;             // expect WARN6 Same
  Wide: string;
  Narrow: AnsiString;
  Whole: string;            // expect WARN6 Whole
begin
  S := 'abc';
  P := 'x';
  Raw := nil;
  Same := 'y';
  Wide := 'w';
  Narrow := 'n';
  Whole := 'z';
  UnseenUse(PWideChar(Wide));
  UnseenUse(PAnsiChar(Narrow));
  UnseenUse(Pointer(Whole));
  if Kind = 0 then
    UnseenUse(S)
  else
    UnseenUse(AnsiString(S));
  UnseenUse(UnicodeString(P));
  UnseenUse(UnicodeString(Raw));
  UnseenUse(UnicodeString(Same));
end;

begin
  Convert(1);
  Shift;
  Edit;
  Work;
  Place;
  Handed.Free;
end.
