unit MiscForm;
// Event handlers of a form whose form file is read, and of one without.

interface

uses
  Stubs;

type
  TMiscForm = class(TForm)
    OkButton: TButton;
    procedure OkButtonClick(Sender: TObject);
    procedure OldButtonClick(Sender: TObject);  // expect WARN62 OldButtonClick
    procedure AssignedClick(Sender: TObject);
    procedure Helper(Value: Integer);
  private
    procedure PrivateClick(Sender: TObject);
  public
    procedure Rename;
  end;

  // No form file names its members: its handlers are not judged.
  TLoneForm = class(TForm)
    procedure LoneClick(Sender: TObject);
  end;

implementation

{$R *.dfm}

procedure TMiscForm.OkButtonClick(Sender: TObject);
begin
  Rename;
end;

procedure TMiscForm.OldButtonClick(Sender: TObject);
begin
  Caption := 'old';
end;

procedure TMiscForm.AssignedClick(Sender: TObject);
begin
  Helper(1);
end;

procedure TMiscForm.Helper(Value: Integer);
begin
  PrivateClick(nil);
end;

procedure TMiscForm.PrivateClick(Sender: TObject);
begin
end;

procedure TMiscForm.Rename;
begin
  OkButton.OnClick := AssignedClick;
  with OkButton do
    Caption := 'OK';  // expect WARN38
  with Self do
    Caption := 'Misc';
  with OkButton do
    Free;
end;

procedure TLoneForm.LoneClick(Sender: TObject);
begin
end;

end.
