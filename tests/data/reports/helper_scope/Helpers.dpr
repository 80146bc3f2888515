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
  UseBox;
  B.Free;
end.
