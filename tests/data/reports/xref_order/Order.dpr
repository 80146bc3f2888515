program Order;

type
  TZed = class
    procedure beta;
  end;
  TAlpha = class
    procedure Gamma;
  end;

procedure zulu;
begin
end;

procedure Apple(A: Integer); overload;
begin
end;

procedure apple(const S: string); overload;
begin
end;

procedure TZed.beta;
begin
  zulu;
end;

procedure TAlpha.Gamma;
begin
  Apple(1);
  apple('x');
end;

begin
  TZed.Create.beta;
  TAlpha.Create.Gamma;
end.
