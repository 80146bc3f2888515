program Subi;

uses
  U1 in 'U1.pas',
  U2 in 'U2.pas';

var
  Foo: TFoo;

begin
  Foo := TFoo.Create;
  Foo.Bar;
  Outer;
  WriteLn(C);
end.
