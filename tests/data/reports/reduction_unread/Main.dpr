program Main;
// Code reduction where units of the VCL are not read: the forms' event
// handlers and the names of those units.

uses
  Forms, Graphics, Grids, Handlers;

type
  TMode = (mRead, mWrite, mAppend);
  TModes = set of TMode;

procedure Sets(A, B: TMode);
var
  Style, Other: TFontStyles;
  Modes, More, Pair, Again: TModes;
begin
  // Sets of constants are constants, whether the run read their unit or not.
  Style := [fsItalic];
  Other := [fsItalic];
  Modes := [mRead, mWrite];
  More := [mRead, mWrite];
  Pair := [A, B];
  Again := [A, B];                 // expect REDU20
  Show(Style, Other, Modes, More, Pair, Again);
end;

procedure Chains(Grid: TStringGrid; A, B: Integer);
var
  N, M: Integer;
begin
  // Columns and Count come from a unit the run did not read: they may be
  // properties, whose getters may give another value each time.
  N := Grid.Columns.Count - 1;
  M := Grid.Columns.Count - 1;
  Show(N, M);
  N := A * B;
  M := A * B;                      // expect REDU20
  Show(N, M);
end;

begin
  Sets(mRead, mWrite);
  Sets(mWrite, mAppend);
  Chains(nil, 1, 2);
  Chains(nil, 3, 4);
end.
