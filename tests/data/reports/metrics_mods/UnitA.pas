unit UnitA;

interface

var
  AValue: Integer;

implementation

uses
  UnitB;

{$I shared.inc}

initialization
  BValue := AValue + Shared;
end.
