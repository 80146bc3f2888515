program Main;
// Each call goes to the overload the compiler calls; the one it passes over
// is never used. MissingUnit is not found: its types match by name.

uses
  MissingUnit;

type
  TBase = Extended;
  TParam = record
    A: Integer;  // expect REDU1 A
  end;
  TCustomer = record
    Id: Integer;
    Name: string;  // expect REDU1 Name
  end;
  TNumbers = class
  public
    N: Integer;
    constructor Create; overload;
    constructor Create(AN: Integer); overload;
  end;

var
  Total: Double;

procedure R(X: Double); overload;
begin
  Total := Total + X;
end;

procedure R(X: Boolean); overload;  // expect REDU1 R
begin
  if X then
    Total := 0;
end;

procedure S(X: Single); overload;  // expect REDU1 S
begin
  Total := Total + X;
end;

procedure S(X: Extended); overload;
begin
  Total := Total + X;
end;

procedure LogI(const F: string; const A: array of TParam); overload;  // expect REDU1 LogI
begin
  WriteLn(F, Length(A));
end;

procedure LogI(const F: string; const A: array of const); overload;
begin
  WriteLn(F, Length(A));
end;

constructor TNumbers.Create;
begin
  N := 0;
end;

constructor TNumbers.Create(AN: Integer);
begin
  Create;
  N := AN;
end;

procedure Apply2(A: TMissingA); overload;  // expect REDU1 Apply2
begin
  A.Run;
end;

procedure Apply2(B: TMissingB); overload;
begin
  B.Run;
end;

function LoadCustomer: TCustomer;
begin
  Result.Id := 1;
end;

procedure Run;
var
  E: TBase;
  B: TMissingB;
  Nums: TNumbers;
begin
  R(5);
  E := 1;
  S(E);
  LogI('%d items', [42]);
  Nums := TNumbers.Create;
  Nums.Free;
  Nums := TNumbers.Create(2);
  Nums.Free;
  Apply2(B);
  var C := LoadCustomer;
  WriteLn(C.Id);
end;

begin
  Run;
end.
