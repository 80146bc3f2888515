unit PairB;

interface

procedure PairBProc;

implementation

uses
  PairA;

procedure PairBProc;
begin
  WriteLn('pair');
end;

end.
