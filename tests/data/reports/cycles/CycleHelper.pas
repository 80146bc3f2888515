unit CycleHelper;
// Its implementation uses CycleMain, whose interface uses this unit: every
// name of CycleMain below resolves, in the include file and the
// initialization too, and the define of the interface part holds in the
// implementation.

interface

{$DEFINE SHOW_TWICE}

type
  THelperKind = (hkNone, hkMain);

procedure ShowHelper;                                   // expect REDU13 ShowHelper

implementation

uses
  CycleMain;

type
  TSpecialForm = class(TMainForm)
  end;

{$I CycleHelper.inc}

procedure ShowHelper;
var
  Special: TSpecialForm;
begin
  if Settings > 1 then
    MainForm.Caption := 'helper';
  MainForm.Refresh;
  ShowMain;
{$IFDEF SHOW_TWICE}
  ShowMain;
{$ENDIF}
  HelperReset;
  HelperReset;
  Special := TSpecialForm.Create;
  Special.Refresh;
  Special.Free;
end;

initialization
  InitMain;
end.
