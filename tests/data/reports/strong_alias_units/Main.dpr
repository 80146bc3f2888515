program Main;
// Aliases through a type, include-file copies and alias chains into a unit
// the run did not find mean one declaration.

uses
  Lib.Types in 'Lib.Types.pas',
  Aliases in 'Aliases.pas',
  Extra in 'Extra.pas',
  Wrap1 in 'Wrap1.pas',
  Wrap2 in 'Wrap2.pas';

var
  K: Integer;
  D: TDir;
  N: TNum;
  T: TThing;
  Size: Int64;

begin
  K := 1;
  D := sdUp;
  D := TDir(Ord(K));
  N := TNum(2);
  K := SizeOf(TDir) + SizeOf(TThing);
  D := TDir.sdDown;
  Size := SIZE_KB + SIZE_MB;
  WriteLn(Limit);  // expect STWA2
  WriteLn(Ord(D), N, Size);
end.
