unit StdCtrls;

interface

uses
  Forms;

type
  TButton = class(TControl)
  end;

implementation

end.
