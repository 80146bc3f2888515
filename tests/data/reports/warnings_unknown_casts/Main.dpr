program Main;
// T(X) where T is a name of a unit not found is a cast when a type position
// names T, here or in another unit parsed before: X is only read there. A
// name that no type position names stays a routine that may set X.

uses
  Controls,  // not found
  Holder,
  Popup;

begin
  Popup.Run;
end.
