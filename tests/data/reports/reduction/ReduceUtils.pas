unit ReduceUtils;

interface

procedure CalledHelper;
procedure UnusedHelper;  // expect REDU1 UnusedHelper

implementation

procedure CalledHelper;
begin
end;

procedure UnusedHelper;
begin
end;

end.
