program Bodies;
// Parameters are unused only in a body: those of routines without one
// (external, abstract, interface methods, procedural types, forward
// declarations) are not judged, nor those a virtual method shares with its
// overrides. Published members are found through RTTI.

type
  TCallback = procedure(Code: Integer);
  IShape = interface
    procedure Draw(Scale: Integer);
  end;
  TBase = class
    procedure Paint(Depth: Integer); virtual; abstract;
    procedure Work(Level: Integer); virtual;  // overrides share the parameter list
  end;
  TTests = class
  published
    Name: string;
    procedure TestSomething;
    property Title: string read Name;
  public
    procedure Helper;                  // expect REDU1 Helper
  end;

  TTestsHelper = class helper for TTests  // used through its member
    procedure Run;
  end;
  TIdleHelper = class helper for TBase     // named by its method bodies
    procedure Rest;                        // expect REDU1 Rest
  end;

function CloseFile(Handle: Integer): Integer; cdecl; external 'libc.so' name 'close';

procedure Later(Count: Integer); forward;  // expect REDU1 Count, REDU13 Later

// Named in a constant's table: the table's type fixes the parameter list.
procedure Notify(Code: Integer);
begin
end;

const
  Notifiers: array[0..0] of TCallback = (Notify);

// An inline constant's value is worked out at run time: Styled is called.
function Styled(Scale: Integer = 1): Integer;  // expect REDU1 Scale
begin
  Result := 2;
end;

procedure ShowStyle;  // expect REDU13 ShowStyle
begin
  const Style = Styled;
  WriteLn(Style);
end;

procedure TBase.Work(Level: Integer);
begin
end;

procedure TTests.TestSomething;
begin
end;

procedure TTests.Helper;
begin
end;

procedure Later(Count: Integer);
begin
end;

procedure TTestsHelper.Run;
begin
end;

procedure TIdleHelper.Rest;
begin
end;

var
  Callback: TCallback;
  Shape: IShape;
  Base: TBase;
  Tests: TTests;
begin
  Callback := nil;
  Callback(1);
  Shape := nil;
  Shape.Draw(2);
  Base := TBase.Create;
  Base.Work(1);
  Base.Paint(3);
  Tests := TTests.Create;
  Tests.Run;
  Later(1);
  Notifiers[0](1);
  ShowStyle;
  WriteLn(CloseFile(0));
end.
