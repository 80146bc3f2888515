unit QualityOpti;

interface

implementation

end.
