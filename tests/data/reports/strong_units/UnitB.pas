unit UnitB;

interface

uses
  UnitA;

type
  TSize = UnitA.TSize;
  PReal = ^Double;

const
  Limit = 20;
  Title = 'units';

procedure Reset;
procedure Show(const S: string); overload;

implementation

procedure Reset;
begin
end;

procedure Show(const S: string);
begin
  WriteLn(S);
end;

end.
