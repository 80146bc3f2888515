unit Other;

interface

uses
  Elsewhere;

type
  TOtherModel = class
  public
    FThing: TThing;
  end;

implementation

end.
