program Main;
// A helper for a type of a unit that was not found applies to the fields and
// properties of that type which other units declare, where the helper's unit
// is in scope; a same-named type of another missing unit is another type.

uses
  Missing, Core, Other, Help;

var
  M: TModel;
  O: TOtherModel;
begin
  M := TModel.Create;
  O := TOtherModel.Create;
  WriteLn(M.Thing.Size);
  M.FThing.Grow;
  O.FThing.Shrink;
  O.Free;
  M.Free;
end.
