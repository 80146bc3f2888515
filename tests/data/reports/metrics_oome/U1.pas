unit U1;

interface

type
  TA = class
  private
    F1: Integer;
    F2: Integer;
  public
    procedure M1;
    procedure M2;
    procedure M3;
  end;

  TB = class(TA)
  public
    procedure N1;
  end;

  TC = class
  public
    procedure P(X: Integer); overload;
    procedure P; overload;
    procedure R1(A: TA);
  end;

  TR = record
    X: Integer;
  end;

  TS = class // CVXOFF OOME2
  end;

implementation

procedure TA.M1;
begin
  if F1 > 0 then F1 := 0;
  if F1 < 0 then F1 := 1;
end;

procedure TA.M2;
begin
  if F2 > 0 then F2 := 0;
  if F2 > 1 then F2 := 0;
  if F2 > 2 then F2 := 0;
end;

procedure TA.M3;
begin
  if F1 > 0 then F1 := 0;
  if F1 > 1 then F1 := 0;
  if F1 > 2 then F1 := 0;
  if F1 > 3 then F1 := 0;
end;

procedure TB.N1;
begin
  F1 := 5;
end;

procedure TC.P(X: Integer);
begin
  if X > 0 then R1(nil);
end;

procedure TC.P;
begin
  P(1);
end;

procedure TC.R1(A: TA);
begin
  A.F1 := 2;
end;

end.
