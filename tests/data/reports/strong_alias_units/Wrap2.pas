unit Wrap2;

interface

uses
  Wrap1;

type
  TThing = Wrap1.TThing;

implementation

end.
