program Inventory;

uses
  Vcl.Forms;

{$R *.res}

begin
  Application.Initialize;
  Application.Run;
end.
