unit UnitA;

interface

type
  TSize = record
    W, H: Integer;
  end;

type
  PReal = ^Double;

const
  Limit = 10;
  Title = 'units';

procedure Reset;
procedure Show(I: Integer); overload;

implementation

procedure Reset;
begin
end;

procedure Show(I: Integer);
begin
  WriteLn(I);
end;

end.
