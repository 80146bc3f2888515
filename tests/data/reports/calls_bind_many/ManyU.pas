unit ManyU;

interface

var
  G, H: Integer;

procedure Alpha;
procedure Beta;
procedure Gamma;

implementation

procedure Alpha;
begin
  G := H;
end;

procedure Beta;
begin
  H := G;
  Alpha;
end;

procedure Gamma;
begin
  G := 1;
  Beta;
  H := H + G;
end;

end.
