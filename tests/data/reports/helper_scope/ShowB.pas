unit ShowB;
// The other helper for TBox, named last.

interface

uses
  BoxU;

type
  TBoxHelperB = class helper for TBox
  public
    procedure Shout;
  end;

implementation

procedure TBoxHelperB.Shout;
begin
  WriteLn('B');
end;

end.
