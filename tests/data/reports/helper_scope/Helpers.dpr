program Helpers;

uses
  HelperU, BoxU, ShowA, ShowB;

var
  B: TBox;
begin
  B := TBox.Create(1);
  B.Reset;
  WriteLn(B.Describe);
  B.Shout;
  B.Paint;
  UseBox;
  B.Free;
end.
