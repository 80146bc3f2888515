unit CycleMain;
// Its interface uses CycleHelper, whose implementation uses this unit.

interface

uses
  CycleHelper;

type
  TMainForm = class
  public
    Caption: string;
    Kind: THelperKind;                                 // expect WARN2 Kind
    procedure Refresh;
  end;

var
  MainForm: TMainForm;
  Settings: Integer;

procedure ShowMain;
procedure ResetMain;                                   // expect REDU13 ResetMain
procedure NeverCalled;                                 // expect REDU1 NeverCalled
procedure InitMain;                                    // expect REDU13 InitMain

implementation

procedure TMainForm.Refresh;
begin
  if Kind = hkMain then
    WriteLn(Caption);
end;

procedure ShowMain;
begin
  WriteLn('main');
end;

procedure ResetMain;
begin
  Settings := 0;
end;

procedure NeverCalled;
begin
end;

procedure InitMain;
begin
  Settings := 1;
end;

initialization
  Settings := 2;
  MainForm := TMainForm.Create;
finalization
  MainForm.Free;
end.
