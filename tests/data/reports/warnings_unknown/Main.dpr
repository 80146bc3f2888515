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

begin
  Work;
  Place;
  Handed.Free;
end.
