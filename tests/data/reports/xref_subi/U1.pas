unit U1;

interface

const
  C = 3;  // expect UOUT1

type
  TFoo = class  // expect UOUT1
    procedure Bar;  // expect UOUT1
  end;

procedure Outer;  // expect UOUT1

implementation

procedure TFoo.Bar;
begin
end;

procedure Outer;

  procedure Inner;
  begin
  end;

begin
  Inner;
end;

end.
