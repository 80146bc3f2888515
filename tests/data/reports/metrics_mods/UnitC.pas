unit UnitC;

interface

uses
  UnitB;

var
  CValue: Integer;

implementation

begin
  BValue := CValue;
end.
