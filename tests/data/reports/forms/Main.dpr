program Main;
// Forms whose controls the form and control reports examine.
uses
  Forms,
  Unit1 in 'Unit1.pas',
  Unit2 in 'Unit2.pas',
  Unit3 in 'Unit3.pas',
  DataMod in 'DataMod.pas';

begin
end.
