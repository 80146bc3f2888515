unit SubU;

interface

procedure SubProc;

implementation

uses
  LibU;

procedure SubProc;
begin
  LibProc;
end;

end.
