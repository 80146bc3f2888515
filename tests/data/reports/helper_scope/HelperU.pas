unit HelperU;
// A helper for TObject: it applies only where this unit is in scope, and a
// class's own members win over it.

interface

type
  TObjectHelper = class helper for TObject
  public
    function Describe: string;
    procedure Reset;  // expect REDU1 Reset
  end;

implementation

function TObjectHelper.Describe: string;
begin
  Result := ClassName;
end;

procedure TObjectHelper.Reset;
begin
  WriteLn('helper reset');
end;

end.
