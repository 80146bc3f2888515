program Frees;
// An object of a class of a unit not found, which a helper in scope helps:
// its Free is the object's own, not one of the TObject members the helper
// holds as a class, so a Free that an exception can skip is found.

uses
  Classes, StringsHelper;

procedure Work;
begin
  WriteLn('work');
end;

procedure Run;
var
  S: TStrings;  // expect MEMO1 S
begin
  S := TStringList.Create;
  Work;
  S.AddLine('a');
  S.Free;
end;

begin
  Run;
end.
