unit U3;

interface

procedure U3Proc;

implementation

procedure U3Proc;
begin
end;

end.
