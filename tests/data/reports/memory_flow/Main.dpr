program Main;

// Local objects followed through their routine: never freed, created twice,
// used before their creation, used after their free.

uses
  Classes, SysUtils;

type
  TThing = class
    Next: TThing;
    procedure Use;
  end;

  TOwned = class(TComponent)
  end;

var
  Kept: TThing;

procedure TThing.Use;
begin
end;

procedure Keep(AThing: TThing);
begin
  Kept := AThing;
end;

procedure NeverFreed;
var
  Lost: TThing;  // expect MEMO4 Lost
begin
  Lost := TThing.Create;
  Lost.Use;
end;

procedure HandedOn;
var
  Given, Stored: TThing;
  Owned: TOwned;
  Ended: TThing;
begin
  Given := TThing.Create;
  Keep(Given);
  Stored := TThing.Create;
  Kept := Stored;
  Owned := TOwned.Create(nil);
  Owned.Tag := 1;
  Ended := TThing.Create;
  Ended.Destroy;
end;

procedure CreatedTwice;
var
  Twice: TThing;  // expect MEMO5 Twice
begin
  Twice := TThing.Create;
  Twice.Use;
  Twice := TThing.Create;
  Twice.Free;
end;

procedure CreatedInBranches(Flag: Boolean);
var
  Either: TThing;
  Freed: TThing;
  Looped: TThing;
  I: Integer;
begin
  if Flag then
    Either := TThing.Create
  else
    Either := TThing.Create;
  Either.Free;
  Freed := TThing.Create;
  Freed.Free;
  Freed := TThing.Create;
  Freed.Free;
  for I := 1 to 3 do
  begin
    Looped := TThing.Create;
    Looped.Free;
  end;
end;

procedure UsedBeforeCreated;
var
  Early: TThing;  // expect MEMO6 Early
begin
  Early.Use;
  Early := TThing.Create;
  Early.Free;
end;

procedure SetBeforeUsed;
var
  Late: TThing;
  Turned: TThing;
  I: Integer;
begin
  Late := nil;
  Late.Free;
  Late := TThing.Create;
  Late.Free;
  for I := 1 to 2 do
  begin
    if I = 2 then
      Turned.Free;
    Turned := TThing.Create;
  end;
end;

procedure UsedAfterFree;
var
  Gone: TThing;  // expect MEMO7 Gone
begin
  Gone := TThing.Create;
  Gone.Free;
  Gone.Use;
end;

procedure FreedInFinally;
var
  Gone: TThing;  // expect MEMO7 Gone
begin
  Gone := TThing.Create;
  try
    Gone.Use;
  finally
    Gone.Free;
  end;
  Gone.Use;
end;

procedure NotUsedAfterFree(Flag: Boolean);
var
  Cleared, Renewed, Maybe: TThing;
begin
  Cleared := TThing.Create;
  FreeAndNil(Cleared);
  if Cleared = nil then
    Cleared := TThing.Create;
  Cleared.Free;
  Renewed := TThing.Create;
  Renewed.Free;
  Renewed := TThing.Create;
  Renewed.Use;
  Renewed.Free;
  Maybe := TThing.Create;
  if Flag then
    Maybe.Free
  else
    Maybe.Use;
  if Flag then
    Maybe.Use;
end;

begin
  NeverFreed;
  HandedOn;
  CreatedTwice;
  CreatedInBranches(True);
  UsedBeforeCreated;
  SetBeforeUsed;
  UsedAfterFree;
  FreedInFinally;
  NotUsedAfterFree(False);
end.
