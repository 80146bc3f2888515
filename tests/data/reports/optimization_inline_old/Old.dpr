program Old;
// A managed local whose uses share one nested block: a candidate for an
// inline variable from Delphi 10.3 on, no finding for an older target.

var
  Verbose: Boolean;

procedure InBranch;
var
  S: string;
begin
  if Verbose then
  begin
    S := 'n';
    WriteLn(S);
  end;
end;

begin
  InBranch;
end.
