program P;
// Call and exception trees through an assembler routine, abstract and
// interface methods (declared, never implemented) and an anonymous method.

type
  IRunner = interface
    procedure Go;
  end;
  TBase = class
    procedure Work; virtual; abstract;
  end;
  TProc = reference to procedure;

function AddOne(X: Integer): Integer;
asm
  MOV EAX, X
  INC EAX
end;

procedure Call(const F: TProc);
begin
  F;
end;

procedure Run(R: IRunner; B: TBase);
begin
  R.Go;
  B.Work;
  WriteLn(AddOne(1));
  Call(procedure
    var
      Unused: Integer;
    begin
      WriteLn(AddOne(2));
    end);
end;

begin
  Run(nil, nil);
end.
