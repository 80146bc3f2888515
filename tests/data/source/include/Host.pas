unit Host;
interface
{$I Defs.inc}
const After = 1;
implementation
end.
