program P;

uses
  U2;

begin
  Adjacent;
  Gap;
  Nested;
end.
