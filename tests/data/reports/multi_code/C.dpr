program C;
uses
  Plain in 'Plain.pas';

begin
  Greet;
end.
