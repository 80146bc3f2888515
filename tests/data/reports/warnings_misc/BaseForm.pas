unit BaseForm;
// The ancestor of an inherited form: its form file names FormCreate.

interface

uses
  Stubs;

type
  TBaseForm = class(TForm)
    procedure FormCreate(Sender: TObject);
  end;

implementation

{$R *.dfm}

procedure TBaseForm.FormCreate(Sender: TObject);
begin
  Caption := 'base';
end;

end.
