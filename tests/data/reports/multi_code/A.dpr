program A;
uses
  Shared in 'Shared.pas';

var
  B: TBase;
begin
  B := TBase.Create;
  B.Run;
  B.Go;
  Compute;
  OnceInA;
  InBoth;
end.
