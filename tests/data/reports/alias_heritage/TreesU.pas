unit TreesU;
// Ancestors named through a type alias, an alias of an alias and a
// unit-qualified alias: the classes inherit everything of the class the
// alias names.

interface

uses
  BaseU;

type
  TAncestor = TBaseTree;
  TAncestorAgain = TAncestor;
  TQualified = BaseU.TBaseTree;

  TStringTree = class(TAncestor)
  public
    procedure Paint; override;
  end;

  TDeepTree = class(TAncestorAgain)
  public
    procedure Paint; override;
  end;

  TGridTree = class(TQualified)
  public
    function Total: Integer;
  end;

implementation

procedure TStringTree.Paint;
begin
  inherited Paint;
end;

procedure TDeepTree.Paint;
begin
  inherited;
end;

function TGridTree.Total: Integer;
begin
  Result := Count;
end;

end.
