unit BaseForm;
// The ancestor form: its form file binds FormCreate and FormShow by name,
// in this class and in every descendant that streams it.

interface

uses
  Stubs;

type
  TBaseForm = class(TForm)
    procedure FormCreate(Sender: TObject);
    procedure FormShow(Sender: TObject);
    procedure FormResize(Sender: TObject);  // expect WARN62 FormResize
  end;

implementation

// The uses cycle: which of the two form files the run reads first follows
// the order of the units in the project file.
uses
  ChildForm;

{$R *.dfm}

procedure TBaseForm.FormCreate(Sender: TObject);
begin
  Caption := 'base';
end;

procedure TBaseForm.FormShow(Sender: TObject);
begin
  Caption := 'shown';
end;

procedure TBaseForm.FormResize(Sender: TObject);
begin
  Caption := 'resized';
end;

procedure ShowChild;
var
  Child: TChildForm;
begin
  Child := TChildForm.Create;
  Child.Caption := 'child';
end;

initialization
  ShowChild;
end.
