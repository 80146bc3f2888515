program Main;

{$APPTYPE CONSOLE}

var
  Done, Ready: Boolean;
  Count: Integer;

procedure Check(Flag: Boolean = True);
const
  Default = False;
  Typed: Boolean = True;
begin
  if Flag = True then  // expect REDU15
    WriteLn('flag');
  if (Done = False) and (Ready = True) then  // expect REDU15
    WriteLn('both');
  if Flag then
    WriteLn('plain');
  Ready := Count = 0;
  if Ready = False then  // CVXOFF REDU15
    WriteLn('kept');
  if Default then
    WriteLn('default');
end;

begin
  Done := True;
  Ready := False;
  Count := 1;
  while Done = true do  // expect REDU15
    Done := False;
  Check;
end.
