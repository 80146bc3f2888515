program Main;
// Classes that implement interfaces of a unit the run did not find: any of
// their methods may implement a method of such an interface and be called
// through it, with the parameters that interface gives.

uses
  ToolsAPI,  // not found
  Wizards;

begin
  Wizards.Start;
end.
