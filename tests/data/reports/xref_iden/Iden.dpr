program Iden;

uses
  U1 in 'U1.pas',
  U2 in 'U2.pas';

begin
  Foo;
end.
