unit U5;

interface

procedure U5Proc;
procedure U5Helper;

implementation

uses
  U4, U6, U3; // CVXOFF USES1

procedure U5Proc;
begin
end;

procedure U5Helper;
begin
  U4Proc;
end;

end.
