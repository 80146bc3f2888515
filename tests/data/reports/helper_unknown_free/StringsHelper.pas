unit StringsHelper;
// A helper for a class of a unit the run does not find.
interface
uses Classes;
type
  TStringsHelper = class helper for TStrings
    function AddLine(const S: string): TStrings;
  end;
implementation
function TStringsHelper.AddLine(const S: string): TStrings;
begin
  Result := Self;
end;
end.
