unit U1;

interface

var
  GlobalA: Integer;  // expect IDEN1, IDEN2, DUPI1, DUPI2

procedure Foo;  // expect IDEN1

implementation

var
  ModB: Integer;  // expect IDEN1, IDEN3

procedure Foo;
var
  Count: Integer;  // expect IDEN1
begin
  Count := 0;
end;

end.
