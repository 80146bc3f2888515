program Main;

uses
  LibU in '../lib/LibU.pas';

begin
end.
