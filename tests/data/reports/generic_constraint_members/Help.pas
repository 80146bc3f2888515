unit Help;

interface

uses
  Rtti;

type
  TMemberHelper = class helper for TRttiMember
  private
    function GetIsCtor: Boolean;
  public
    function OnlyHere: Boolean;  // expect REDU1 OnlyHere
    property IsCtor: Boolean read GetIsCtor;
  end;

implementation

function TMemberHelper.GetIsCtor: Boolean;
begin
  Result := Self <> nil;
end;

function TMemberHelper.OnlyHere: Boolean;
begin
  Result := False;
end;

end.
