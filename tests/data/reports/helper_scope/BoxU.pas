unit BoxU;
// Uses no helper unit: its names are its own and its class's.

interface

type
  TBox = class
  private
    FSize: Integer;
  public
    constructor Create(N: Integer);
    procedure Reset;
    procedure Show;
    procedure Paint;  // expect REDU1 Paint
  end;

procedure UseBox;

implementation

function Describe: string;
begin
  Result := 'box';
end;

constructor TBox.Create(N: Integer);
begin
  FSize := N;
end;

procedure TBox.Reset;
begin
  FSize := 0;
end;

procedure TBox.Show;
begin
  WriteLn(Describe, FSize);
end;

procedure TBox.Paint;
begin
  WriteLn('box paint');
end;

procedure UseBox;
var
  B: TBox;
begin
  B := TBox.Create(2);
  B.Show;
  B.Free;
end;

end.
