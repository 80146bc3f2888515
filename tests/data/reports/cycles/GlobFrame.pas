unit GlobFrame;
// Loaded from GlobMid's implementation while GlobOpts's interface is open.

interface

uses
  GlobOpts;

type
  TFrameSettings = class
  public
    Opts: TGlobOpts;                                  // expect WARN2 Opts
  end;

procedure FrameProc;                                   // expect REDU13 FrameProc

implementation

procedure FrameProc;
var
  Settings: TFrameSettings;
begin
  Settings := TFrameSettings.Create;
  Settings.Opts := GlobalOpts;
  if Settings.Opts.Top and (GlobalOpts.Kind = mkFrame) then
    WriteLn('top');
  Settings.Free;
end;

end.
