unit OptiForm;
// Event handlers keep the parameter list of their event type.

interface

uses
  Forms;

type
  TMainForm = class(TForm)
    OkButton: TButton;
    procedure Button1Click(Sender: TObject; S: string);
    procedure Greet(S: string);        // named in the form file
    procedure Helper(S: string);       // expect OPTI1 S
  end;

  TPanel = class(TControl)
    procedure Changed(Sender: TObject; S: string);
    procedure Paint(S: string);        // expect OPTI1 S
  end;

  // Neither a form nor a control: Sender alone makes no event handler.
  TPlain = class
    procedure Button1Click(Sender: TObject; S: string);  // expect OPTI1 S
  end;

var
  MainForm: TMainForm;

implementation

{$R *.dfm}

procedure TMainForm.Button1Click(Sender: TObject; S: string);
begin
  WriteLn(S);
end;

procedure TMainForm.Greet(S: string);
begin
  WriteLn(S);
end;

procedure TMainForm.Helper(S: string);
begin
  WriteLn(S);
end;

procedure TPanel.Changed(Sender: TObject; S: string);
begin
  WriteLn(S);
end;

procedure TPanel.Paint(S: string);
begin
  WriteLn(S);
end;

procedure TPlain.Button1Click(Sender: TObject; S: string);
begin
  WriteLn(S);
end;

end.
