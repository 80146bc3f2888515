unit QualityMemo;

interface

implementation

end.
