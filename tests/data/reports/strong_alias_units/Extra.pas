unit Extra;

interface

{$I Sizes.inc}

implementation

end.
