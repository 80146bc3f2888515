unit WarnForm;

interface

uses
  Forms;

type
  TWarnForm = class(TForm)         // a form class, used in the implementation only
    OkButton: TButton;             // named in the form file
    Grid: TGrid;
  end;

implementation

uses
  WarnDataModule;

{$R *.dfm}

var
  Instance: TWarnForm;  // expect WARN5

initialization
  Instance := nil;
end.
