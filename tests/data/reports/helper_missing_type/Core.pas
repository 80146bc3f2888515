unit Core;

interface

uses
  Missing;

type
  TModel = class
  public
    FThing: TThing;
    property Thing: TThing read FThing;
  end;

implementation

end.
