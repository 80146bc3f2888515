{ Routines of each kind whose body lines the parser and the scan agree on. }
unit routine_bodies;

interface

type
  TShape = class
  public
    constructor Create;
    destructor Destroy; override;
    function Area: Integer; virtual;
    class function Count: Integer; static;
  end;

function Twice(Value: Integer): Integer;

implementation

constructor TShape.Create;
begin
  inherited Create;
end;

destructor TShape.Destroy;
begin
  inherited;
end;

function TShape.Area: Integer;
type
  TPair = record
    case Boolean of
      False: (A: Integer);
      True: (B: Byte);
  end;
var
  P: TPair;
begin
  P.A := 1;
  try
    case P.A of
      1: Result := 1;
    else
      Result := 0;
    end;
  finally
    P.B := 0;
  end;
end;

class function TShape.Count: Integer;
begin
  Result := 0;
end;

function Twice(Value: Integer): Integer;

  function Add(A, B: Integer): Integer;
  begin
    Result := A + B;
  end;

begin
  if Value <> 0 then
  begin
    Result := Add(Value, Value);
  end
  else
    Result := 0;
end;

end.
