unit GlobOpts;
// Its interface uses GlobMid, whose implementation uses GlobFrame, whose
// interface uses this unit: GlobFrame is read only once this interface is
// complete, so both its parts see every name below.

interface

uses
  GlobMid;

type
  TGlobOpts = record
    Top: Boolean;
    Other: Boolean;                                    // expect REDU1 Other
    Kind: TMidKind;
  end;

var
  GlobalOpts: TGlobOpts;

implementation

end.
