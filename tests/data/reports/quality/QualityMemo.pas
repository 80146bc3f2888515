unit QualityMemo;

interface

implementation

uses
  QualityUnit;

procedure Juggle;
var
  Boxes: TBox<TThing>;
begin
  Boxes := TBox<TThing>.Create;
  try
    Boxes.Put(nil);
  finally
    Boxes.Free;
  end;
  Boxes := TBox<TThing>.Create;
  Boxes.Put(nil);
  Boxes.Free;
end;

initialization
  Juggle;

end.
