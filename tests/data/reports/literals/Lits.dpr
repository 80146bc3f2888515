program Lits;

{$DEFINE DEBUG}
{$define debug}
{$DEFINE UNTESTED}
{$UNDEF GONE}

uses
  LitUnit in 'LitUnit.pas',
  Other in 'Other.pas';

{ TODO 2 -oAnn -cUI : fix }
{ DONE -oBob : shipped }
begin
{$IFDEF DEBUG}
  {$IFDEF DEBUG}
  Greet;
  {$ENDIF}
{$ENDIF}
{$IF CompilerVersion > 100}
  Greet;
{$IFEND}
end.
