unit BindU;

interface

type
  TA = class
    F: Integer;
    procedure M;
  end;
  TB = class
    X: Integer;
  end;

var
  G: Integer;
  B: TB;

procedure DoIt;
procedure Once;
procedure Work;
procedure Quiet;

implementation

procedure DoIt;
begin
end;

procedure Once;
begin
end;

procedure Work;
var
  L: Integer;
begin
  L := G;
  L := G + G;
  L := G + G + G;
  L := G + G + G + G;
  G := L;
  DoIt;
  DoIt;
  Once;
end;

procedure TA.M;
begin
  F := 1;
  Inc(F);
end;

procedure Quiet;
begin
  G := 5; // CVXOFF
end;

end.
