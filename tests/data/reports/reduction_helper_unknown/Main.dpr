program Main;
// A record helper for a type of a unit the run did not find, declared after
// an array of that type: the array's elements have the helper's members.

uses
  Geometry,  // not found
  Helpers;

var
  Shape: TPolygon;
  Q: TSizeF;
begin
  WriteLn(Shape[0].Length, Q.Area);
end.
