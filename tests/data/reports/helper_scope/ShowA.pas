unit ShowA;
// One of two helpers for TBox: the unit named last in a uses clause wins.

interface

uses
  BoxU;

type
  TBoxHelperA = class helper for TBox
  public
    procedure Shout;  // expect REDU1 Shout
  end;

implementation

procedure TBoxHelperA.Shout;
begin
  WriteLn('A');
end;

end.
