unit MemoryForm;
// A form frees its objects in its destroy and close handlers.

interface

uses
  Forms, MemoryObjects;

type
  TMainForm = class(TForm)
  private
    FCache: TThing;        // freed in FormDestroy
    FLog: TThing;          // freed in FormClose
  public
    procedure FormCreate(Sender: TObject);
    procedure FormDestroy(Sender: TObject);
    procedure FormClose(Sender: TObject; var Action: TCloseAction);
    procedure ShowDialog;
  end;

implementation

procedure TMainForm.FormCreate(Sender: TObject);
begin
  FCache := TThing.Create;
  FLog := TThing.Create;
end;

procedure TMainForm.FormDestroy(Sender: TObject);
var
  Last: TThing;            // a local freed in a form's destroy handler
begin
  Last := TThing.Create;
  Last.Run;
  Last.Free;
  FCache.Run;
  FCache.Free;
end;

procedure TMainForm.FormClose(Sender: TObject; var Action: TCloseAction);
begin
  FLog.Run;
  FLog.Free;
end;

procedure TMainForm.ShowDialog;
var
  Dialog: TForm;           // expect MEMO1 Dialog
begin
  Dialog := TForm.Create;
  Dialog.ShowModal;
  Dialog.Release;
end;

end.
