unit VarUnit;

interface

var
  Used: Integer;
  Shared: Integer;  // expect WARN1, WARN5

type
  TPoint = record
    X, Y: Integer;
  end;

procedure Params(A: Integer; var B: Integer; var C: Integer; out D: Integer; E: Integer);  // expect WARN11 A, WARN9 B, WARN51 D

function NoResult: Integer;  // expect WARN18
function ByName: Integer;
function ByExit: Integer;
function ByOut: Integer;
function Raises: Integer;
function PartRecord: TPoint;
function Cast: Integer;
// Each overload sets its own result by name. The second calls the first:
// PChar(S) is a PChar, which no var string takes, so S is only read.
function Convert(P: PChar): Pointer; overload;
function Convert(var S: string): Pointer; overload;  // expect WARN9 S

implementation

function Convert(var S: string): Pointer;
begin
  Convert := Convert(PChar(S));
end;

function Convert(P: PChar): Pointer;
begin
  Convert := P;
end;

procedure SetIt(out V: Integer);
begin
  V := 0;
end;

procedure Params(A: Integer; var B: Integer; var C: Integer; out D: Integer; E: Integer);
begin
  A := A + 1;
  WriteLn(B);
  C := B;
  WriteLn(D);
  D := C;
  WriteLn(E);
end;

function NoResult: Integer;
begin
  WriteLn('none');
end;

function ByName: Integer;
begin
  ByName := 1;
end;

function ByExit: Integer;
begin
  Exit(2);
end;

function ByOut: Integer;
begin
  SetIt(Result);
end;

function Raises: Integer;
begin
  raise TObject.Create;
end;

function Cast: Integer;
begin
  TPoint(Result).X := 1;
end;

function PartRecord: TPoint;
begin
  Result.X := 1;
  Result.Y := 2;
end;

procedure Locals;
var
  Late: Integer;  // expect WARN46
  Again: Integer;
  Waste: Integer;  // expect WARN54
  Kept: Integer;
  I: Integer;
  Letter: Char;
  Turn: Integer;  // expect WARN42 Turn
begin
  for Turn := 1 to 2 do
    WriteLn('turn');
  for Letter in 'abc' do
    WriteLn(Letter);
  Late := 1;
  WriteLn(Late);
  Late := 2;
  Again := 1;
  WriteLn(Again);
  Waste := 5;
  SetIt(Waste);
  WriteLn(Waste);
  Kept := 5;
  WriteLn(Kept);
  SetIt(Kept);
  WriteLn(Kept);
  for I := 1 to 3 do
  begin
    WriteLn(Again);
    Again := I;
  end;
end;

initialization
  Shared := 1;
  Used := 2;
  Locals;
end.
