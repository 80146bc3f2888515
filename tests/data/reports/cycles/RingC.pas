unit RingC;
// RingB is named here but nothing of it is used.

interface

const
  RingBase = 1;

procedure RingCProc;                                   // expect REDU13 RingCProc

implementation

uses
  RingA, RingB;

procedure RingCProc;
var
  I: Integer;
begin
  for I := RingBase to RingLimit do
    WriteLn(I);
  RingAShared;
  RingAShared;
end;

end.
