program Names;

uses
  Hiders;

begin
  RunHiders;
end.
