program BaseFirst;
// The ancestor's unit first: its implementation's uses reach the child's unit,
// whose form file is read before the ancestor's.

uses
  Stubs,
  BaseForm in 'BaseForm.pas',
  ChildForm in 'ChildForm.pas';

begin
end.
