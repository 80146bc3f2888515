unit SysUtils;

interface

procedure FreeAndNil(var Obj);

implementation

procedure FreeAndNil(var Obj);
begin
end;

end.
