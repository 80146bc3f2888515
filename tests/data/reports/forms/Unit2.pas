unit Unit2;

interface

uses
  Forms, Unit1;

type
  TForm2 = class(TForm1)
  end;

var
  Form2: TForm2;

implementation

{$R *.dfm}

end.
