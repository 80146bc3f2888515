unit ChildForm;
// An inherited form: FormCreate, declared again, is connected by the name its
// ancestor's form file gives.

interface

uses
  Stubs, BaseForm;

type
  TChildForm = class(TBaseForm)
    ChildButton: TButton;
    procedure FormCreate(Sender: TObject);
    procedure ChildButtonClick(Sender: TObject);
    procedure StrayClick(Sender: TObject);  // expect WARN62 StrayClick
  end;

implementation

{$R *.dfm}

procedure TChildForm.FormCreate(Sender: TObject);
begin
  Caption := 'child';
end;

procedure TChildForm.ChildButtonClick(Sender: TObject);
begin
  Caption := 'clicked';
end;

procedure TChildForm.StrayClick(Sender: TObject);
begin
  Caption := 'stray';
end;

end.
