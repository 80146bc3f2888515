unit WarnDataModule;

interface

uses
  Forms;

type
  TWarnData = class(TDataModule)
    Source: TDataSource;
  end;

var
  WarnData: TWarnData;             // named in another unit's form file

implementation

uses
  WarnUtils;

initialization
  WarnData := nil;
  WriteLn(WarnUtils.Qualified);
end.
