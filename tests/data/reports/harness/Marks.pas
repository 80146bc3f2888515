unit Marks;
// Marks the harness reads; not a project of its own.
interface
var
  Counter: Integer;  // expect WARN1
  A, B: Integer;     // expect REDU1 A, REDU1 B
procedure Helper;    { expect REDU1 Helper }
procedure Other;     (* expect STWA1 *)
implementation
procedure Helper; begin end;
procedure Other; begin end;
end.
