program Main;

uses
  U1;

var
  A: TA;

begin
  A := TB.Create;
  A.M1;
end.
