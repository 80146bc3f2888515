program Main;
// Inside a with over a value of a type the run did not find, a name may be
// a member of that value: the accessor does not surely reach its own property.

uses
  Unseen;  // not found

type
  TNode = class
  private
    FOwner: TUnseenOwner;
    function GetLevel: Integer;
    function GetRank: Integer;
  public
    property Level: Integer read GetLevel;
    property Rank: Integer read GetRank;  // expect STWA1 Rank
  end;

function TNode.GetLevel: Integer;
begin
  with FOwner do
    Result := Level + 1;
end;

function TNode.GetRank: Integer;
begin
  with FOwner do
    Result := 0;
  Result := Rank + 1;
end;

begin
  WriteLn(TNode.Create.Level);
end.
