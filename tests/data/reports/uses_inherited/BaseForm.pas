unit BaseForm;

interface

uses
  Forms, StdCtrls;

type
  TBaseForm = class(TForm)
    OkButton: TButton;
  end;

implementation

{$R *.dfm}

end.
