unit HostForm;

interface

uses
  Classes, Controls, Forms, StdCtrls, ListFrame;

type
  THost = class(TForm)
    Frame: TFrameList;
    procedure FormShow(Sender: TObject);
    procedure ItemDrawn(Caption: string; Index: Integer);
    procedure Helper(S: string);                        // expect OPTI1 S
  end;

var
  Host: THost;

implementation

{$R *.dfm}

procedure THost.FormShow(Sender: TObject);
begin
  Helper('shown');
end;

procedure THost.ItemDrawn(Caption: string; Index: Integer);
begin
  WriteLn(Caption);
end;

procedure THost.Helper(S: string);
begin
  WriteLn(S);
end;

end.
