unit GlobMid;
// Its implementation uses GlobFrame, whose interface uses GlobOpts, whose
// interface uses this unit.

interface

type
  TMidKind = (mkNone, mkFrame);

procedure MidProc;                                     // expect REDU13 MidProc

implementation

uses
  GlobFrame;

procedure MidProc;
begin
  FrameProc;
end;

end.
