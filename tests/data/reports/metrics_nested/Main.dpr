program Main;

procedure Outer;
  procedure Middle;
    procedure InnermostRoutineName;
    begin
    end;
  begin
    InnermostRoutineName;
  end;
begin
  Middle;
end;

begin
  Outer;
end.
