program Empty;
// Nothing interfaced: every section of the Warnings report is empty.
begin
end.
