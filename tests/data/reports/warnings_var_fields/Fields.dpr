program Fields;

// A var argument that is a field reached through a value parameter sets the
// field, not the parameter; the parameter passed whole is set.

type
  PInt = ^Integer;
  TRec = record
    N: Integer;
  end;
  TBase = class
    A: array of Integer;
    N: Integer;
    procedure CopyTo(Dest: TObject);
    procedure CopyTo2(Dest: TBase);
    procedure Bumps(Dest: TBase; P: PInt);
    procedure Whole(N: Integer; M: Integer);  // expect WARN11 N, WARN12 M
    procedure OfRecord(R: TRec);  // expect WARN11 R
  end;

procedure Bump(var V: Integer);
begin
  V := V + 1;
end;

procedure TBase.CopyTo(Dest: TObject);
begin
  SetLength(TBase(Dest).A, 2);
end;

procedure TBase.CopyTo2(Dest: TBase);
begin
  SetLength(Dest.A, 2);
end;

procedure TBase.Bumps(Dest: TBase; P: PInt);
begin
  Bump(Dest.N);
  Bump(TBase(Dest).N);
  Bump(P^);
  Bump(PInt(P)^);
  NotDeclared(Dest.N);
end;

procedure TBase.Whole(N: Integer; M: Integer);
begin
  Bump(N);
  NotDeclared(M);
end;

// A record's field is part of the record: the parameter is set.
procedure TBase.OfRecord(R: TRec);
begin
  Bump(R.N);
end;

procedure Show(const S: string);
begin
  WriteLn(S);
end;

// A name inside an argument's own brackets is read, never handed on.
procedure ViaAsArgument(Sender: TObject);
begin
  Show((Sender as TBase).ClassName);
end;

var
  B: TBase;
  Rec: TRec;
begin
  ViaAsArgument(nil);
  B := TBase.Create;
  B.CopyTo(B);
  B.CopyTo2(B);
  B.Bumps(B, nil);
  B.Whole(1, 2);
  Rec.N := 0;
  B.OfRecord(Rec);
end.
