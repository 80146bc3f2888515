program Cycles;
// Units that use each other through an implementation uses clause. Each
// first unit is named before its partner, so the partner's implementation
// is met while the first unit's interface is still open. GlobOpts's
// interface uses GlobMid, whose implementation loads GlobFrame, whose
// interface uses GlobOpts.

uses
  CycleMain,
  CycleHelper,
  RingA,
  PairA,
  GlobOpts,
  GlobMid;

begin
  ShowHelper;
  RingAProc;
  PairAProc;
  GlobalOpts.Kind := mkNone;
  MidProc;
end.
