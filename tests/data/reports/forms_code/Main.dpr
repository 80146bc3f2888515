program Main;
// A form whose code wires and fills some of its objects at run time, and
// whose action list lends captions; the VCL units are not found.
uses
  Recent in 'Recent.pas';

begin
end.
