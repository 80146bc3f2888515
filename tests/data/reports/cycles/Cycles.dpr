program Cycles;
// Units that use each other through an implementation uses clause. Each
// first unit is named before its partner, so the partner's implementation
// is met while the first unit's interface is still open.

uses
  CycleMain,
  CycleHelper,
  RingA,
  PairA;

begin
  ShowHelper;
  RingAProc;
  PairAProc;
end.
