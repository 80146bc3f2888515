program D;
uses
  Plain in 'Plain.pas';

begin
  Greet;
end.
