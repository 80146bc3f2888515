unit Holder;

interface

uses
  Controls;  // not found

var
  W: TWinControl;
  Area: TRect;

implementation

end.
