unit CallsUnit;

interface

procedure UnitOnce;                                    // expect REDU13 UnitOnce

implementation

procedure UnitOnce;
begin
end;

end.
