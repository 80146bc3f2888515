unit U;
interface
uses A, B in 'b.pas';
type
  TFoo = class(TObject)
    F: Integer;
    procedure P(var X: Integer);
    property Q: Integer read F write F;
  end;
var G: TFoo;
implementation
procedure TFoo.P(var X: Integer);
begin
  with G do F := X;
  if X > 0 then Exit else raise Exception.Create('x');
  case X of 1..2: ; else X := 0; end;
  try X := 1; except on E: Exception do raise; end;
end;
end.
