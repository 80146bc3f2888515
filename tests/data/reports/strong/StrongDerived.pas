unit StrongDerived;

interface

uses
  StrongBase;

type
  TChild = class(TNode)
  protected
    function GetCount: Integer; override;
  end;

implementation

// Count names TNode.GetCount, declared in the other unit; a read in this
// unit's code, here an override, is not examined.
function TChild.GetCount: Integer;
begin
  Result := Count + 1;
end;

end.
