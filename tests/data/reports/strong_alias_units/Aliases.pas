unit Aliases;

interface

uses
  Lib.Types;

type
  TDir = Lib.Types.TDir;
  TNum = Lib.Types.TNum;

const
  sdUp = Lib.Types.TDir.sdUp;
  Limit = 20;

{$I Sizes.inc}

implementation

end.
