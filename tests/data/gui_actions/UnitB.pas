unit UnitB;

interface

const
  Base = 21;

procedure NeverCalled;

implementation

procedure NeverCalled;
begin
end;

end.
