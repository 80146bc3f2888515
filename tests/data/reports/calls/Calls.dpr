program Calls;

uses
  CallUtils;

procedure Shared;
begin
  Leaf;
end;

procedure First;
begin
  Shared;
  Shared;
end;

procedure Second;
begin
  Shared;
  Recurse(3);
end;

begin
  First;
  Second;
end.
