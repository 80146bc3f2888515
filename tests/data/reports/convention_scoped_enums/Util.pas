unit Util;

interface

// Named like a scoped value of Main: a bare call reaches this routine.
procedure Error;

implementation

procedure Error;
begin
  WriteLn('error');
end;

end.
