program Pref;
// Variables against the prefixes the project prescribes for their types.
uses
  Lists in 'Lists.pas';

var
  List: TStringList;    // expect PREF List
  slList: TStringList;
  SLList: TStringList;  // expect PREF SLList
  Mine: TMyList;        // expect PREF Mine
  mlMine: TMyList;      // judged by TMyList's own entry when there is one
  Other: TOther;        // no entry for TOther or its ancestors
  Quiet: TStringList;   // CVXOFF PREF
  Plain: Integer;

begin
  List := nil;
  slList := List;
  SLList := slList;
  Mine := nil;
  mlMine := Mine;
  Other := nil;
  Quiet := nil;
  Plain := 0;
  WriteLn(Plain);
end.
