unit QualityOpti;

interface

type
  TNamed<T> = class
  private
    FName: string;
  public
    procedure Rename(NewName: string);
  end;

implementation

// NewName is only read: it could be const.
procedure TNamed<T>.Rename(NewName: string);
begin
  if NewName <> '' then
    FName := NewName;
end;

end.
