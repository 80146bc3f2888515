program Names;

uses
  Hiders;

var
  C: TCounter;
begin
  C := TCounter.Create;
  C.Bump;
  C.Reset;
  C.Free;
  RunHiders;
end.
