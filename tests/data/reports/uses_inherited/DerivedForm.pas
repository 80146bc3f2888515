unit DerivedForm;

interface

uses
  Forms, StdCtrls, ExtCtrls, BaseForm;

type
  TDerivedForm = class(TBaseForm)
  end;

implementation

{$R *.dfm}

end.
