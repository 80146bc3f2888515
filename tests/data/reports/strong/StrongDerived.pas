unit StrongDerived;

interface

uses
  StrongBase;

type
  TChild = class(TNode)
  private
    function GetChildItem(Index: Integer): string;
  protected
    function GetCount: Integer; override;
  public
    property Items[Index: Integer]: string read GetChildItem;
  end;

  // The ancestor is in no parsed unit: "inherited Items" cannot be resolved.
  TWrapped = class(TMissingCollection)
  private
    function GetItem(Index: Integer): TObject;
  public
    property Items[Index: Integer]: TObject read GetItem;
  end;

implementation

// Count names TNode.GetCount, declared in the other unit; a read in this
// unit's code, here an override, is not examined.
function TChild.GetCount: Integer;
begin
  Result := Count + 1;
end;

// "inherited Items" is the ancestor's property.
function TChild.GetChildItem(Index: Integer): string;
begin
  Result := inherited Items[Index] + '!';
end;

function TWrapped.GetItem(Index: Integer): TObject;
begin
  Result := TObject(inherited Items[Index]);
end;

end.
