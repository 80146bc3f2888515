unit Unit1;

interface

uses
  Forms;

type
  TForm1 = class(TForm)
    Panel1: TPanel;
    ButtonA: TButton;
    ButtonB: TButton;
    ButtonC: TButton;
    Panel2: TPanel;
    EditTop: TEdit;
    EditBottom: TEdit;
    Label1: TLabel;
    Label2: TLabel;
    Check1: TCheckBox;
    Check2: TCheckBox;
    Panel3: TPanel;
    Edit1: TEdit;
    Edit2: TEdit;
    Edit3: TEdit;
    Edit4: TEdit;
    Panel4: TPanel;
    Bevel1: TBevel;
    EditA: TEdit;
    EditB: TEdit;
    EditSame1: TEdit;
    EditSame2: TEdit;
    procedure ButtonAClick(Sender: TObject);
  end;

var
  Form1: TForm1;

implementation

{$R *.dfm}

procedure TForm1.ButtonAClick(Sender: TObject);
begin
end;

end.
