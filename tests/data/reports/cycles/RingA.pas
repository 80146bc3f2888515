unit RingA;
// A ring of three units: RingA's interface uses RingB, RingB's uses RingC,
// and RingC's implementation uses RingA and RingB.

interface

uses
  RingB;

const
  RingLimit = RingStep + 2;

procedure RingAProc;                                   // expect REDU13 RingAProc
procedure RingAShared;

implementation

procedure RingAProc;
begin
  RingBProc;
end;

procedure RingAShared;
begin
  WriteLn(RingLimit);
end;

end.
