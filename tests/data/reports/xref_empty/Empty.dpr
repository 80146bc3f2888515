program Empty;

begin
end.
