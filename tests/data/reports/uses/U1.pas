unit U1;

interface

uses
  U3;

procedure U1Proc;

implementation

uses
  U6;

procedure U1Proc;
begin
  U3Proc;
  U6Value := 1;
end;

end.
