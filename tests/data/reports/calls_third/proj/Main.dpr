program Main;

uses
  LibU in '../lib/LibU.pas',
  SubU in 'sub/SubU.pas',
  X in '../proj2/X.pas';

var
  Item: TLibItem;

begin
  LibProc;
  Item := TLibItem.Create;
  Item.Free;
  SubProc;
  XProc;
end.
