unit U10;
interface
implementation
procedure A;
  procedure A;
  begin inherited; end;
begin
end;
end.
