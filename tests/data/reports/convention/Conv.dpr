program Conv;
// Names and declarations against the naming conventions.
uses
  Forms,
  SysUtils in 'SysUtils.pas',
  ConvTypes in 'ConvTypes.pas',
  ConvForm in 'ConvForm.pas';

label
  Done;  // expect CONV16

var
  Result0: Integer;  // expect CONV18
  l1: Integer;       // expect CONV15, CONV18
  O0: Integer;       // expect CONV15, CONV18
  Name: string;
  // A marker naming a section hides no declaration from a naming check
  // (only with statements); a bare marker leaves the line out of every report.
  Marked1: Integer;  { expect CONV18 } // CVXOFF CONV18
  Marked2: Integer;  // CVXOFF

procedure Register;
begin
end;

function Copy(A: Integer): Integer;  // expect CONV12
var
  Result1: Integer;  // expect CONV15, CONV18
begin
  Result1 := A;
  Result := Result1;
end;

procedure Shadow;
var
  Name: Integer;  // expect CONV19
  o0: Integer;    // expect CONV18, CONV19
begin
  o0 := 0;
  Name := 1;
  WriteLn(Name);
end;

var
  A, B: TPoint3;
begin
  with A, B do  // expect CONV13
    X := 1;
  with A, B do  // CVXOFF CONV13
    X := 2;
  with A do
    X := 3;
  Result0 := Copy(l1) + O0 + Marked1 + Marked2;
  Name := 'x';
  Register;
  Shadow;
  goto Done;
Done:
end.
