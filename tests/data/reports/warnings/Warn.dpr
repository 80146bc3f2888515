program Warn;
// Interfaced identifiers that only their own unit's implementation uses.
uses
  Forms,
  WarnUtils in 'WarnUtils.pas',
  WarnForm in 'WarnForm.pas',
  WarnDataModule in 'WarnDataModule.pas';

begin
  WriteLn(Shared, UsedOutside, Ord(lvHigh));
  Exported;
end.
