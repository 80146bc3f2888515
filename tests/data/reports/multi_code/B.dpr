program B;
uses
  Shared in 'Shared.pas',
  Extra in 'Extra.pas';

begin
  UsedByB;
  Compute;
  InBoth;
  TExtra.Create.Go;
end.
