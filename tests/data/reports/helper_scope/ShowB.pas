unit ShowB;
// The other helper for TBox, named last: its Paint hides the class's own
// where this unit is in scope.

interface

uses
  BoxU;

type
  TBoxHelperB = class helper for TBox
  public
    procedure Shout;
    procedure Paint;
  end;

implementation

procedure TBoxHelperB.Shout;
begin
  WriteLn('B');
end;

procedure TBoxHelperB.Paint;
begin
  WriteLn('helper paint');
end;

end.
