program Identity;

uses
  IdentityU;

begin
  Foo;
  Bar;
  Wide;
end.
