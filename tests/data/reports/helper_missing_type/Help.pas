unit Help;

interface

uses
  Missing;

type
  TThingHelper = class helper for TThing
  public
    function GetSize: Integer;
    procedure Grow;
    procedure Shrink;  // expect REDU1 Shrink
    property Size: Integer read GetSize;
  end;

implementation

function TThingHelper.GetSize: Integer;
begin
  Result := 1;
end;

procedure TThingHelper.Grow;
begin
  WriteLn('grow');
end;

procedure TThingHelper.Shrink;
begin
  WriteLn('shrink');
end;

end.
