unit ChildForm;
// A descendant form that declares two of its ancestor's handlers again: the
// ancestor's form file, streamed for every child form, connects them by name.
// Its own form file names neither.

interface

uses
  Stubs, BaseForm;

type
  TChildForm = class(TBaseForm)
    ChildButton: TButton;
    procedure FormCreate(Sender: TObject);
    procedure FormResize(Sender: TObject);  // expect WARN62 FormResize
    procedure ChildButtonClick(Sender: TObject);
    procedure StrayClick(Sender: TObject);  // expect WARN62 StrayClick
  end;

implementation

{$R *.dfm}

procedure TChildForm.FormCreate(Sender: TObject);
begin
  Caption := 'child';
end;

procedure TChildForm.FormResize(Sender: TObject);
begin
  Caption := 'child resized';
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
