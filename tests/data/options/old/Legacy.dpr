program Legacy;
begin
end.
