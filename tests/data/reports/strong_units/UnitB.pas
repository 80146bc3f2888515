unit UnitB;

interface

uses
  UnitA;

type
  TSize = UnitA.TSize;

const
  Limit = 20;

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
