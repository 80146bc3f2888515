unit LibU;

interface

type
  TLibItem = class
  end;

  TLibRecord = record
    Value: Integer;
  end;

procedure LibProc;
procedure LibUnused;

implementation

procedure LibProc;
begin
end;

procedure LibUnused;
begin
end;

end.
