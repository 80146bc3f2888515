program Aliases;
// Uses the trees through their descendants only.

uses
  BaseU, TreesU, RunnersU;

var
  S: TStringTree;
  D: TDeepTree;
  G: TGridTree;
begin
  S := TStringTree.Create;
  S.Paint;
  S.Clear;
  D := TDeepTree.Create;
  D.Paint;
  G := TGridTree.Create;
  WriteLn(G.Total + MakeRunners);
  S.Free;
  D.Free;
  G.Free;
end.
