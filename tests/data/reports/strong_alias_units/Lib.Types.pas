unit Lib.Types;

interface

type
  TDir = (sdUp, sdDown);
  TNum = Integer;

{$I Sizes.inc}

const
  Limit = 10;

implementation

end.
