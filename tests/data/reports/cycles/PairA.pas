unit PairA;
// PairA and PairB name each other in their implementations only; PairB
// needs nothing of PairA.

interface

procedure PairAProc;                                   // expect REDU13 PairAProc

implementation

uses
  PairB;

procedure PairAProc;
begin
  PairBProc;
  PairBProc;
end;

end.
