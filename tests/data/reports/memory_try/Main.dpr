program Main;

// Objects created inside the try part of the try..finally that frees them.

type
  TThing = class
    procedure Use;
  end;

procedure TThing.Use;
begin
end;

procedure Inside;
var
  List: TThing;  // expect MEMO3 List
begin
  try
    List := TThing.Create;
    List.Use;
  finally
    List.Free;
  end;
end;

procedure Outside;
var
  Good: TThing;
begin
  Good := TThing.Create;
  try
    Good.Use;
  finally
    Good.Free;
  end;
end;

procedure NilFirst;
var
  Cleared: TThing;
begin
  Cleared := nil;
  try
    Cleared := TThing.Create;
    Cleared.Use;
  finally
    Cleared.Free;
  end;
end;

procedure OneLine;
var
  Short: TThing;
begin
  Short := TThing.Create; try
    Short.Use;
  finally
    Short.Free;
  end;
end;

procedure Handled;
var
  Caught: TThing;
begin
  try
    Caught := TThing.Create;
    Caught.Use;
    Caught.Free;
  except
    WriteLn('failed');
  end;
end;

procedure FreedInTryPart;
var
  Early: TThing;
begin
  try
    Early := TThing.Create;
    Early.Free;
  finally
    WriteLn('done');
  end;
end;

begin
  Inside;
  Outside;
  NilFirst;
  OneLine;
  Handled;
  FreedInTryPart;
end.
