program Strong;
// Properties that read themselves in their getter or set themselves in
// their setter, and the accesses that do not recurse.
uses
  StrongBase in 'StrongBase.pas',
  StrongDerived in 'StrongDerived.pas';

var
  Node: TNode;
  Child: TChild;
begin
  Node := TNode.Create;
  WriteLn(Node.Value, Node.Level, Node.Depth, Node.Name, Node.Items[0], Node.Plain, Node.Hidden);
  Node.Size := 1;
  Node.Name := 'n';
  Node.Width := 2;
  Node.Checked := 3;
  Child := TChild.Create;
  WriteLn(Child.Count, Child.Items[0]);
  WriteLn(TWrapped.Create.Items[0] <> nil);
end.
