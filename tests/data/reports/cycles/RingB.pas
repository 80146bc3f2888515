unit RingB;

interface

uses
  RingC;

const
  RingStep = RingBase;

procedure RingBProc;                                   // expect REDU13 RingBProc

implementation

procedure RingBProc;
begin
  RingCProc;
end;

end.
