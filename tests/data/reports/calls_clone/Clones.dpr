program Clones;

uses
  CloneU1,
  CloneU2;

begin
  Foo;
  Bar;
  Baz;
end.
