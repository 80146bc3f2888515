unit Again;
interface
implementation
{$I decl.inc}
end.
