unit utilsb;

interface

procedure Other;

implementation

procedure Other;
begin
end;

end.
