program Units;
// Names that two used units declare: the unit named last wins.

uses
  UnitA in 'UnitA.pas',
  UnitB in 'UnitB.pas';

var
  Size: TSize;
  Real: PReal;

procedure Own;
begin
end;

begin
  Reset;  // expect STWA2
  Reset;
  WriteLn(Limit);  // expect STWA2
  WriteLn(UnitA.Limit);
  WriteLn(Title);
  Show(1);
  Show('one');
  Own;
  Size.W := 1;
  Real := nil;
end.
