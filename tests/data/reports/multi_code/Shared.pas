unit Shared;
// The unit both member projects use.

interface

type
  TBase = class
  public
    procedure Run; virtual;
    procedure Go; virtual;
    procedure Helper;
  end;

procedure InsideOnly;
procedure UsedByB;
procedure NeverUsed;
function Compute: Integer;
procedure OnceInA;
procedure InBoth;

implementation

procedure TBase.Run;
begin
  Helper;
end;

procedure TBase.Go;
begin
end;

procedure TBase.Helper;
begin
end;

procedure InsideOnly;
begin
end;

procedure UsedByB;
begin
end;

procedure NeverUsed;
begin
end;

function Compute: Integer;
begin
  Result := 1;
end;

procedure OnceInA;
begin
end;

procedure InBoth;
begin
end;

procedure Local;
begin
  InsideOnly;
  UsedByB;
end;

initialization
  Local;
end.
