program XRef;

uses
  U1 in 'U1.pas',
  U2 in 'U2.pas',
  Many in 'Many.pas';

type
  TShape = class
    FSize: Integer;
    constructor Create;
    procedure Grow;
  end;
  TBox = record
    Width: Integer;
  end;

constructor TShape.Create;
begin
  FSize := 1;
end;

procedure TShape.Grow;
begin
  FSize := FSize + 1;
end;

var
  Shape: TShape;
  Box: TBox;
  Count: Integer;
begin
  Shape := TShape.Create;
  Shape.Grow;
  Box.Width := Count;
  if Count < 2 then
    Count := Shape.FSize;
  Shape.Free;
  Total := Total + Count;
  Tally;
end.
