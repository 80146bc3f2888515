program Old;
{ Borland Pascal 7 has no try statements: the memory sections are not
  examined, and what their rules would find is not counted. The parser
  takes the constructor call of later Pascals here as well. }

type
  TThing = object
    constructor Create;
    procedure Run;
    procedure Free;
  end;

constructor TThing.Create;
begin
end;

procedure TThing.Run;
begin
end;

procedure TThing.Free;
begin
end;

procedure Work;
var
  Thing: TThing;
begin
  Thing := TThing.Create;
  Thing.Run;
  Thing.Free;
end;

var
  Kept: TThing;
begin
  Kept := TThing.Create;
  Work;
  Kept.Free;
end.
