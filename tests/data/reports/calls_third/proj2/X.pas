unit X;

interface

procedure XProc;

implementation

procedure XProc;
begin
end;

end.
