unit CallUtils;

interface

procedure Leaf;
procedure Recurse(N: Integer);
procedure PingA;
procedure PingB;

implementation

procedure Leaf;
begin
end;

procedure Recurse(N: Integer);
begin
  if N > 0 then
    Recurse(N - 1);
  Leaf;
end;

procedure PingA;
begin
  PingB;
end;

procedure PingB;
begin
  PingA;
end;

end.
