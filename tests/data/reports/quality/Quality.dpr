program Quality;
// One finding of each built code-quality section, for the golden report files.
uses
  QualityUnit in 'QualityUnit.pas',
  QualityStrong in 'QualityStrong.pas',
  QualityWarn in 'QualityWarn.pas',
  QualityOpti in 'QualityOpti.pas',
  QualityMemo in 'QualityMemo.pas';

procedure Show(Text: AnsiString);
begin
  WriteLn(Text);
end;

procedure Fill;
var
  List: TThing;
  Spare: Integer;
begin
  List := TThing.Create;
  List.Add('<&>');
  List.Free;
end;

var
  Holder: THolder;
  Box: TBox<Integer>;
begin
  Show('a & b < c');
  Fill;
  Holder := THolder.Create;
  Holder.Release;
  WriteLn(Holder.Count);
  Box := nil;
  Box.Free;
end.
