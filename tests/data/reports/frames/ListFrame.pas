unit ListFrame;

interface

uses
  Classes, Controls, Forms, StdCtrls;

type
  TFrameList = class(TFrame)
    Filter: TEdit;
    procedure FilterChange(Sender: TObject);
    procedure FilterKeyPress(Sender: TObject; var Key: Char);
    procedure ItemDrawn(Caption: string; Index: Integer);
    procedure TreeCollapsing(Sender: TObject; var AllowCollapse: Boolean);  // a handler taking Sender: not REDU1
    procedure Helper(S: string);                        // expect OPTI1 S
    procedure Answer(var Reply: Boolean);               // expect OPTI8 Reply
  end;

implementation

{$R *.dfm}

procedure TFrameList.FilterChange(Sender: TObject);
var
  Reply: Boolean;
begin
  Helper('changed');
  Answer(Reply);
  WriteLn(Reply);
end;

procedure TFrameList.FilterKeyPress(Sender: TObject; var Key: Char);
begin
  Key := #0;
end;

procedure TFrameList.TreeCollapsing(Sender: TObject; var AllowCollapse: Boolean);
begin
  AllowCollapse := False;
end;

procedure TFrameList.Answer(var Reply: Boolean);
begin
  Reply := True;
end;

procedure TFrameList.ItemDrawn(Caption: string; Index: Integer);
begin
  WriteLn(Caption);
end;

procedure TFrameList.Helper(S: string);
begin
  WriteLn(S);
end;

end.
