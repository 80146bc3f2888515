unit U4;

interface

uses
  U5, Missing;

procedure U4Proc;

implementation

procedure U4Proc;
begin
  U5Proc;
end;

end.
