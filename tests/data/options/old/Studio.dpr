program Studio;
begin
end.
