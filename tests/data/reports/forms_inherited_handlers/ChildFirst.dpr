program ChildFirst;
// The child's unit first: the ancestor's form file is read before the child's.

uses
  Stubs,
  ChildForm in 'ChildForm.pas',
  BaseForm in 'BaseForm.pas';

begin
end.
