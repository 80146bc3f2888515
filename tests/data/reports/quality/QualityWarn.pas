unit QualityWarn;

interface

implementation

end.
