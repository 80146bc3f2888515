program Main;
// Inside a generic, a value of a type parameter constrained to a class or
// an interface has the members of that type and the helpers for it that
// are in scope there (the nearest wins), also for a class of a unit that
// was not found.

uses
  Rtti, Help, Gen, Loose;

begin
  WriteLn(TFilter<TRttiMember>.Create.Test(nil));
  WriteLn(TShapes<IShape>.Create.Total(nil));
  WriteLn(TBoth<TPair, TPair>.Create.Sum(nil, nil));
  WriteLn(TTools.Pick<TPair>(nil));
  WriteLn(TLoose<TRttiMember>.Create.Test(nil));
end.
