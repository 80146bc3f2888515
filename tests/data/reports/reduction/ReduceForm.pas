unit ReduceForm;

interface

uses
  Forms;

type
  TMainForm = class(TForm)
    OkButton: TButton;  // named in the form file
    Spare: TButton;     // expect REDU1 Spare
  end;

var
  MainForm: TMainForm;  // expect REDU1 MainForm

implementation

{$R *.dfm}

end.
