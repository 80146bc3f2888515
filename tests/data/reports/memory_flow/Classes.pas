unit Classes;

// The part of the class library the fixture needs: a component is freed by
// its owner.

interface

type
  TComponent = class
  public
    Tag: Integer;
    constructor Create(AOwner: TComponent);
  end;

implementation

constructor TComponent.Create(AOwner: TComponent);
begin
end;

end.
