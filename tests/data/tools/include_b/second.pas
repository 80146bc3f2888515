unit Second;
interface
implementation
{$I decl.inc}
end.
