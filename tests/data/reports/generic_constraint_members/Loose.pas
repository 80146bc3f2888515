unit Loose;
// Help is not in scope here: its helper gives a T nothing.

interface

uses
  Rtti;

type
  TLoose<T: TRttiMember> = class
    function Test(const member: T): Boolean;
  end;

implementation

function TLoose<T>.Test(const member: T): Boolean;
begin
  Result := member.OnlyHere;
end;

end.
