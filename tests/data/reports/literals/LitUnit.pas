unit LitUnit;

interface

const
  Msg = 'Hello';
  OldMsg = 'Bye';

resourcestring
  SCaption = 'Caption text';

procedure Greet; deprecated; // expect DIRE1 Greet
procedure Fast; inline; // expect DIRE5 Fast
procedure OnlyHere; platform; // expect DIRE4 OnlyHere

implementation

var
  FileName: string; // expect SIMI1 FileName
  FileNames: string; // expect SIMI1 FileNames
  Cnt: Integer; // expect SIMI1 Cnt

procedure Greet;
var
  Count: Integer; // expect SIMI1 Count
begin
  Count := 42;
  Cnt := Count;
  FileName := 'Hello';
  FileName := 'hello'; // a<b & c
  FileNames := '123456789012345678901234567890123456789012345678901234567890X';
  // TODO 1 -cCore : a very long text that has to be wrapped because it runs past the seventy-sixth column of the line
end;

procedure Fast;
var
  Count: Integer; // expect SIMI1 Count
begin
  Count := 7;
  Cnt := Count;
end;

procedure OnlyHere;
begin
  FileName := 'Caption text'; // CVXOFF LSTR3
end;

end.
