program Legacy;
{ Borland Pascal 7: object types and no properties, so a getter that calls
  itself has nothing to be listed under. }

type
  PCounter = ^TCounter;
  TCounter = object
    Count: Integer;
    function GetCount: Integer;
    procedure SetCount(A: Integer);
  end;

function TCounter.GetCount: Integer;
begin
  GetCount := Count;
end;

procedure TCounter.SetCount(A: Integer);
begin
  Count := A;
end;

var
  Counter: TCounter;
begin
  Counter.SetCount(1);
  WriteLn(Counter.GetCount);
end.
