unit Shared;
// A unit analysed on its own: the units that use it are not seen, so its
// interfaced routines and the non-private methods of its classes may have
// more callers than the run knows.

interface

type
  TThing = class
  private
    procedure Inner;                                   // expect REDU14 Inner
  protected
    procedure Hook;
  public
    procedure Run;
    procedure Draw; virtual;
  end;

procedure Api;
function Compute: Integer;

implementation

procedure Local;                                       // expect REDU13 Local
begin
end;

procedure Api;
begin
  Local;
end;

function Compute: Integer;
begin
  Result := 1;
end;

procedure TThing.Inner;
begin
end;

procedure TThing.Hook;
begin
end;

procedure TThing.Draw;
begin
end;

procedure TThing.Run;
begin
  Inner;
  Hook;
  Draw;
  Api;
  Compute;
end;

end.
