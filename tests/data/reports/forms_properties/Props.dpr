program Props;
// Properties set in a form file are used there, through the class of the
// object that sets them.
uses
  Comps in 'Comps.pas',
  PropsF in 'PropsF.pas';

var
  T: TThing;
begin
  T := TThing.Create;
  if T.Shown and (T.Columns.Items[0] = nil) then
    MainForm := TMainForm.Create;
  T.Free;
end.
