program Params;
// Record and array value parameters that are only read, var parameters
// whose entry value is never used, and routines with local routines.

type
  TPoint3 = record
    X, Y, Z: Double;
  end;
  TCounter = record
    Count: Integer;
    procedure Bump;
  end;
  TVector = array[0..2] of Double;
  TNumbers = array of Integer;

  TBase = class
    procedure Take(P: TPoint3); virtual;               // expect OPTI2 P
    procedure Fill(var N: Integer); virtual;
  end;
  TDerived = class(TBase)
    procedure Take(P: TPoint3); override;
    procedure Fill(var N: Integer); override;
  end;
  TShape = class
    procedure Draw; virtual;                           // expect OPTI5 Draw
    procedure Size; dynamic;                           // expect OPTI5 Size
    procedure Paint; virtual; abstract;
  end;

procedure TShape.Draw;
begin
end;

procedure TShape.Size;
begin
end;

procedure TCounter.Bump;
begin
  Inc(Count);
end;

procedure TBase.Take(P: TPoint3);
begin
  WriteLn(P.X);
end;

procedure TDerived.Take(P: TPoint3);
begin
  WriteLn(P.Y);
end;

procedure TBase.Fill(var N: Integer);
begin
  N := 1;
end;

procedure TDerived.Fill(var N: Integer);
begin
  N := 2;
end;

function Length3(P: TPoint3): Double;                  // expect OPTI2 P
begin
  Result := P.X * P.X + P.Y * P.Y + P.Z * P.Z;
end;

procedure MoveIt(P: TPoint3);
begin
  P.X := P.X + 1;
  WriteLn(P.X);
end;

procedure WithIt(P: TPoint3);
begin
  with P do
    X := 2;
  WriteLn(P.X);
end;

procedure Reset(P: TPoint3);
begin
  P := Default(TPoint3);
  WriteLn(P.X);
end;

procedure Bumped(C: TCounter);
begin
  C.Bump;
  WriteLn(C.Count);
end;

procedure Sum(V: TVector; N: TNumbers);               // expect OPTI3 V, OPTI3 N
begin
  WriteLn(V[0] + V[1] + N[0]);
end;

procedure Grow(N: TNumbers);
begin
  SetLength(N, 10);
  WriteLn(Length(N));
end;

procedure Poke(V: TVector);
begin
  V[0] := 1;
  WriteLn(V[0]);
end;

procedure Answer(var N: Integer);                      // expect OPTI8 N
begin
  N := 42;
end;

procedure Twice(var N: Integer);
begin
  N := N * 2;
end;

procedure Maybe(var N: Integer; B: Boolean);
begin
  if B then
    N := 1;
end;

procedure Bumps(var N: Integer);
begin
  Inc(N);
end;

type
  // Its event lives in a class the run does not see.
  TSink = class
    procedure Filter(Sender: TObject; var Accept: Boolean);
    procedure Hook(S: TObject);
  end;

procedure TSink.Filter(Sender: TObject; var Accept: Boolean);
begin
  Accept := False;
end;

procedure TSink.Hook(S: TObject);
begin
  with TUnseenDataSet(S) do
    OnFilterRecord := Filter;
end;

procedure Outer;                                       // expect OPTI7 Outer
var
  Total: Integer;

  procedure Add(N: Integer);                           // expect OPTI6 Add
  begin
    Total := Total + N;
  end;

  procedure AddTwice;
  begin
    Add(1);
    Add(2);
  end;

begin
  Total := 0;
  AddTwice;
  WriteLn(Total);
end;

procedure Flat;
begin
  WriteLn('flat');
end;

function Scaled(F: Double): Double;                    // expect OPTI7 Scaled
  function Half(X: Double): Double;
  begin
    Result := X / 2;
  end;
begin
  Result := Half(F);
end;

var
  P: TPoint3;
  V: TVector;
  N: TNumbers;
  I: Integer;
  C: TCounter;
begin
  Length3(P);
  MoveIt(P);
  Reset(P);
  WithIt(P);
  Bumped(C);
  Sum(V, N);
  Grow(N);
  Poke(V);
  Answer(I);
  Twice(I);
  Maybe(I, True);
  Bumps(I);
  Outer;
  Flat;
  TSink.Create.Hook(nil);
  Scaled(1);
  TShape.Create.Draw;
  TShape.Create.Size;
  TDerived.Create.Take(P);
  TDerived.Create.Fill(I);
end.
