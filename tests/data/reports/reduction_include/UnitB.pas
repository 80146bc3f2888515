unit UnitB;

interface

{$I Shared.inc}

procedure Run;

implementation

{$I Local.inc}

procedure Run;
begin
  WriteLn(UsedInBoth, LocalUsedInB);
end;

end.
