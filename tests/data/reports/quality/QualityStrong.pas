unit QualityStrong;

interface

implementation

end.
