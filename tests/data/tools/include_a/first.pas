unit First;
interface
implementation
{$I decl.inc}
end.
