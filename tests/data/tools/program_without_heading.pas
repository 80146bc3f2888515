{ A program may leave out its heading. }
{$mode delphi}

uses SysUtils;

var
  I: Integer;

begin
  I := 1;
  WriteLn(I);
end.
