unit Wrap1;

interface

uses
  Missing.Things;

type
  TThing = Missing.Things.TThing;

implementation

end.
