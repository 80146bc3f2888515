program Main;

uses
  BindU;

begin
  DoIt;
  Work;
  B.X := 2;
end.
