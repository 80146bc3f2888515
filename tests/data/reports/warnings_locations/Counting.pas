unit Counting;

interface

var
  Counter: Integer;  // expect WARN1 Counter

procedure Count;

implementation

procedure Bump(var V: Integer);
begin
  V := V + 1;
end;

procedure Count;
begin
  Counter := Counter + 1;
  Bump(Counter);
  WriteLn(Counter);
end;

end.
