program Main;

uses
  ManyU;

begin
  Gamma;
end.
