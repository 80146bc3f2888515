unit Plain;
// Shared by projects C and D; nothing in it is virtual.

interface

procedure Greet;

implementation

procedure Greet;
begin
end;

end.
