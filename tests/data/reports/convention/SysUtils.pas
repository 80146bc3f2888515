unit SysUtils;
// A stand-in for the run-time library's exception root.

interface

type
  Exception = class
  end;

implementation

end.
