program P;

uses
  U1;

begin
  Work;
  Guarded;
end.
