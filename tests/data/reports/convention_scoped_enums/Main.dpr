program Main;
// Values of an enumerated type declared under {$SCOPEDENUMS ON} are reached
// through the type's name only: a local of the same name hides nothing.
// Declared with the switch off, they are in scope both ways.

uses
  Util;

{$SCOPEDENUMS ON}
type
  TLevel = (Unknown, Value, Error);
{$SCOPEDENUMS OFF}
  TColor = (Red, Green);

var
  Unknown: Integer;

procedure SetLevel(Value: TLevel);
begin
  if Value = TLevel.Error then
    WriteLn(Ord(TLevel.Value));
end;

procedure Paint(Red: Integer);  // expect CONV19
begin
  WriteLn(Red, Ord(TColor.Green), Ord(Green));
end;

begin
  Unknown := 1;
  SetLevel(TLevel.Unknown);
  Paint(Unknown);
  Error;
end.
