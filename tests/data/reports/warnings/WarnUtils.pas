unit WarnUtils;

interface

const
  Size = 4;                        // an array bound of the interface part
  Limit = 10;                      // expect WARN1 Limit
  Shared = 3;                      // read by the program
  Qualified = 5;                   // read by another unit as WarnUtils.Qualified

resourcestring
  SDone = 'done';                  // expect WARN1 SDone

type
  TBuffer = array[0..Size] of Byte;  // expect WARN1 TBuffer
  TKind = (kOne, kTwo);
  TLevel = (lvLow, lvHigh);        // a value is read by the program
  TStep = (stOne, stTwo);          // expect WARN1 TStep
  TPair = record
    X, Y: Integer;                 // fields are members of their type
  end;
  THelper = class                  // a class, used in the implementation only
  public type
    TInner = record                // nested types stay with their class
      Z: Integer;
    end;
  public const
    Step = 2;
  public
    class var Count: Integer;  // expect WARN2
    class procedure Run;  // expect WARN2
    procedure Work;  // expect WARN2
  end;
  TVec = record
    V: Integer;
    class operator Add(const A, B: TVec): TVec;
  end;

var
  Counter: Integer;                // expect WARN1 Counter
  UsedOutside: Integer;            { read by the program, never set } // expect WARN3
  Origin: Integer;                 // read by an absolute clause of the interface part
  Alias: Integer absolute Origin;  // expect WARN1 Alias, WARN14 Alias
  NeverUsed: Integer;              // not referenced at all
  Unneeded: Integer;               // CVXOFF WARN1
  Hidden: Integer;                 // CVXOFF WARN1 (expect WARN5 Hidden)
  HiddenWhole: Integer;            // CVXOFF
  HiddenOther: Integer;            { CVXOFF WARN10 } // expect WARN1 HiddenOther, WARN5 HiddenOther
  Pair: TPair;                     // expect WARN1 Pair
  Kind: TKind;                     // expect WARN1 Kind, WARN5 Kind

procedure Helper;                  // expect WARN1 Helper
procedure Exported;                // called by the program
procedure NotCalled;               // declared and defined, never called
procedure FromLib; external 'libc.so' name 'sync';
function Twice(X: Integer): Integer;  // expect WARN1 Twice

implementation

class procedure THelper.Run;
begin
  Count := Count + 1;
end;

procedure THelper.Work;
var
  Inner: TInner;
begin
  Inner.Z := Step;
end;

class operator TVec.Add(const A, B: TVec): TVec;
begin
  Result.V := A.V + B.V;
end;

procedure Bump(var V: Integer);
begin
  V := V + 1;
end;

procedure Helper;
var
  Buffer: TBuffer;
  A, B: TVec;
  Level: TLevel;  // expect WARN5
  Step: TStep;  // expect WARN5
begin
  Level := lvLow;
  Step := stTwo;
  Buffer[0] := Limit;
  Counter := Counter + Buffer[0] + Alias + Twice(Origin) + Qualified;
  WriteLn(SDone);
  Bump(Counter);
  A := A + B;
  Pair.X := A.V;
  Kind := kTwo;
  Hidden := 1;
  HiddenWhole := 1;
  HiddenOther := 1;
  FromLib;
  THelper.Run;
  THelper.Create.Work;
end;

procedure Exported;
begin
  Helper;
end;

procedure NotCalled;
begin
end;

function Twice(X: Integer): Integer;
begin
  Result := X * 2;
end;

initialization
  Counter := 0;
end.
