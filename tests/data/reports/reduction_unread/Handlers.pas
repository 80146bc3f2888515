unit Handlers;

interface

uses
  Forms, Classes;

type
  TMainForm = class(TForm)
    procedure OkButtonClick(Sender: TObject);
    procedure FormShow(Sender: TObject);
  private
    procedure ListDrawItem(Sender: TObject; Index: Integer);
    procedure Spare;               // expect REDU1 Spare
  end;

  TWorker = class                  // expect REDU1 TWorker
  private
    procedure Progress(Sender: TObject);
    procedure Unused(Count: Integer);  // expect REDU1 Unused, REDU1 Count
    procedure Repaint(var Msg: Integer); message 15;  // called by its message number
  end;

var
  MainForm: TMainForm;             // expect REDU1 MainForm

implementation

procedure TMainForm.OkButtonClick(Sender: TObject);
begin
end;

procedure TMainForm.FormShow(Sender: TObject);
begin
end;

procedure TMainForm.ListDrawItem(Sender: TObject; Index: Integer);
begin
end;

procedure TMainForm.Spare;
begin
end;

procedure TWorker.Progress(Sender: TObject);
begin
end;

procedure TWorker.Unused(Count: Integer);
begin
end;

procedure TWorker.Repaint(var Msg: Integer);
begin
  Msg := 0;
end;

end.
