program Main;

uses
  Shapes in 'Shapes.pas';

type
  TForm = class
    procedure Dbl(Sender: TObject; Size: TSizeKind);
  end;

procedure TForm.Dbl(Sender: TObject; Size: TSizeKind);
begin
  Writeln(Size);
end;

var
  C: TChild;
  F: TForm;
begin
  C := TChild.Create;
  F := TForm.Create;
  C.OnDbl := F.Dbl;
  if Assigned(C.OnDbl) then
    Writeln(C.Width, C.MaxWidth, C.Item, C.Sides = []);
  if Assigned(Hook) and Assigned(Spans) and Assigned(ModeHook) then
    Reset;
end.
