program Locations;
// One variable read, set, and passed to a var parameter.
uses
  Counting in 'Counting.pas';

begin
  Count;
end.
