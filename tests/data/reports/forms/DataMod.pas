unit DataMod;

interface

uses
  Forms;

type
  TData = class(TDataModule)
    Table1: TDataSet;
    procedure DoOpen(Sender: TObject);
    procedure NoSender(Value: Integer);
  end;

var
  Data: TData;

implementation

{$R *.dfm}

procedure TData.DoOpen(Sender: TObject);
begin
end;

procedure TData.NoSender(Value: Integer);
begin
end;

end.
