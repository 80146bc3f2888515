program Inventory;

{$I Inventory.inc}

uses
  Vcl.Forms,
  StockItem in 'src\StockItem.pas',
  StockStorage in 'StockStorage.pas',
  StockReport in 'StockReport.pas',
  MainForm in 'MainForm.pas' {FormMain};

{$R *.res}

begin
  {$IFDEF DEBUG}
  ReportMemoryLeaksOnShutdown := True;
  {$ENDIF}
  Application.Initialize;
  Application.MainFormOnTaskbar := True;
  Application.Title := 'Inventory';
  Application.CreateForm(TFormMain, FormMain);
  Application.Run;
end.
