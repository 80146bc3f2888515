unit U7;
interface
implementation
procedure A;
  procedure A;
  begin
  end;
begin
  A;
end;
end.
