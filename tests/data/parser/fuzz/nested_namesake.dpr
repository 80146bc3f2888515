program P7;
procedure A;
  procedure A;
  begin
  end;
begin
  A;
end;
begin
  A;
end.
