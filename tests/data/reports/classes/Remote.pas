unit Remote;

interface

uses
  Missing;

type
  TRemote = class(TNowhere)
  end;

implementation

end.
