unit UnitB;

interface

var
  BValue: Integer;

implementation

uses
  UnitA;

finalization
  AValue := 0;
end.
