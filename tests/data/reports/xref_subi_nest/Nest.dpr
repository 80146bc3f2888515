program Nest;

procedure Beta;

  procedure Beta1;
  begin
  end;

begin
  Beta1;
end;

procedure Alpha;

  procedure Alpha2;

    procedure Alpha2x;
    begin
    end;

  begin
    Alpha2x;
  end;

  procedure Alpha1;
  begin
  end;

begin
  Alpha1;
  Alpha2;
end;

begin
  Alpha;
  Beta;
end.
