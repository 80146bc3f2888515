unit Unit3;

interface

uses
  Forms;

type
  TForm3 = class(TForm)
    LabelColon: TLabel;
    EditCode: TEdit;
    LabelNoColon: TLabel;
    EditName: TEdit;
    LabelAccel: TLabel;
    ButtonSave: TButton;
    ButtonSearch: TButton;
    MainMenu1: TMainMenu;
    MenuFile: TMenuItem;
    MenuOpen: TMenuItem;
    MenuOpen2: TMenuItem;
    MenuSep: TMenuItem;
    procedure ButtonSaveClick(Sender: TObject);
    procedure MenuOpenClick(Sender: TObject);
  end;

var
  Form3: TForm3;

implementation

{$R *.dfm}

procedure TForm3.ButtonSaveClick(Sender: TObject);
begin
end;

procedure TForm3.MenuOpenClick(Sender: TObject);
begin
end;

end.
