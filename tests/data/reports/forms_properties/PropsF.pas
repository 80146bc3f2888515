unit PropsF;

interface

uses
  Comps;

type
  TMainForm = class
  published
    Thing1: TThing;
  end;

var
  MainForm: TMainForm;

implementation

{$R *.dfm}

end.
