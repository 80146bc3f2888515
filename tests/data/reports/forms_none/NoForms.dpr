program NoForms;
// A project without form files.
begin
end.
