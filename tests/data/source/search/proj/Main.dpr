program Main;
uses MyUnit, Other;
begin
end.
