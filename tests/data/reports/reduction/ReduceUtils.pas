unit ReduceUtils;

interface

procedure CalledHelper;  // expect REDU13 CalledHelper
procedure UnusedHelper;  // expect REDU1 UnusedHelper

implementation

procedure CalledHelper;
begin
end;

procedure UnusedHelper;
begin
end;

end.
