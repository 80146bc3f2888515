program P;

uses
  U1,
  U2,
  U4;

begin
  U1Proc;
  U4Proc;
end.
