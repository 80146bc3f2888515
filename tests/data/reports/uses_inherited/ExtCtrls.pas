unit ExtCtrls;

interface

uses
  Forms;

type
  TPanel = class(TControl)
  end;

implementation

end.
