program Reduce;
// Identifiers never used: an unused local, an unused interfaced routine of a
// unit, and the uses that keep others off the list.
uses
  ReduceUtils in 'ReduceUtils.pas',
  ReduceForm in 'ReduceForm.pas';

type
  TBase = class
    procedure Run; virtual;         // expect REDU1 Run
  end;
  TDerived = class(TBase)
    procedure Run; override;        // an override is used through its ancestor
  end;

procedure TBase.Run;
begin
end;

procedure TDerived.Run;
begin
end;

procedure Work;  // expect REDU13 Work
var
  I: Integer;       // expect REDU1 I, REDU24 I
  Used: Integer;    // expect REDU4 Used
begin
  Used := 1;
  WriteLn(Used);
end;

procedure NeverCalled;  // expect REDU1 NeverCalled
begin
end;

procedure Hidden;  // CVXOFF REDU1
begin
end;

procedure HiddenElsewhere;  { CVXOFF WARN5 } // expect REDU1 HiddenElsewhere
begin
end;

procedure FromLibrary; external 'libc.so' name 'sync';

var
  D: TDerived;  // expect REDU1 D
begin
  Work;
  CalledHelper;
  TDerived.Create;
end.
