unit QualityStrong;

interface

uses
  QualityUnit;

type
  TStrongHolder = class
  private
    FBox: TBox<Integer>;
    function GetBox: TBox<Integer>;
    procedure SetBox(const Value: TBox<Integer>);
  public
    property Box: TBox<Integer> read GetBox write SetBox;
  end;

implementation

function TStrongHolder.GetBox: TBox<Integer>;
begin
  Result := FBox;
end;

// Sets itself: the setter calls itself.
procedure TStrongHolder.SetBox(const Value: TBox<Integer>);
begin
  Box := Value;
end;

end.
