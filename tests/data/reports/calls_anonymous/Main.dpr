program Main;
// An anonymous method calls Log: it has no name of its own.

type
  TProc = reference to procedure;

procedure Run(const Action: TProc);
begin
  Action;
end;

procedure Log;
begin
end;

procedure Work;
begin
  Run(procedure
      begin
        Log;
      end);
end;

begin
  Work;
end.
