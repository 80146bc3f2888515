unit Far;

interface

type
  TPair = class
    function First: Integer;
    function Second: Integer;
  end;

  TPairFarHelper = class helper for TPair
    function Extra: Integer;  // expect REDU1 Extra
  end;

implementation

function TPair.First: Integer;
begin
  Result := 1;
end;

function TPair.Second: Integer;
begin
  Result := 2;
end;

function TPairFarHelper.Extra: Integer;
begin
  Result := 3;
end;

end.
