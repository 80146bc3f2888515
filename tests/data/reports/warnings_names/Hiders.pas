unit Hiders;

interface

type
  TObject = class  // expect WARN49
  end;

  TLoose = (lsOff, Assigned);  // expect WARN49 Assigned
{$SCOPEDENUMS ON}
  // Named TRefCounting.False only: a bare False stays System's.
  TRefCounting = (Unknown, False, True);
{$SCOPEDENUMS OFF}

  TWorker = class(System.TObject)
  private
    FIndex: Integer;
  public
    Length: Integer;
    procedure Copy;
    procedure Virtual;  // expect WARN50
    property Index: Integer read FIndex;
  end;

  TCounter = class
  public
    Total: Integer;  // expect WARN2
    procedure Bump;
    procedure Reset; virtual;
  end;

  // Helper members are called on the helped type: not judged.
  TCounterHelper = class helper for TCounter
  public
    function Twice: Integer;
  end;

  TShowProc = procedure(Ptr: Pointer; Count: Integer);

  TSpot = record
    X: Integer;
  end;

  TSpotHelper = record helper for TSpot
  public
    function Half: Integer;
  end;

procedure RunHiders;

implementation

procedure TCounter.Bump;
begin
  Inc(Total);
end;

procedure TCounter.Reset;
begin
  Total := 0;
end;

function TCounterHelper.Twice: Integer;
begin
  Result := 2 * Total;
end;

function TSpotHelper.Half: Integer;
begin
  Result := X div 2;
end;

function Copy(const S: string): string;  // expect WARN49
begin
  Result := S;
end;

procedure TWorker.Copy;
begin
end;

procedure TWorker.Virtual;
begin
end;

procedure Show(Ptr: Pointer; Count: Integer);  // expect WARN49 Ptr
begin
  WriteLn(Count, Ptr <> nil);
end;

// The table's procedural type fixes the parameter list, names and all.
procedure ShowFixed(Ptr: Pointer; Count: Integer);
begin
  WriteLn(Count, Ptr <> nil);
end;

const
  Shows: array[0..0] of TShowProc = (ShowFixed);

procedure RunHiders;
var
  Length: Integer;  // expect WARN49
  &Begin: Integer;  // expect WARN50
  Stdcall: Integer;  // expect WARN50
  Name, Message: string;
  Lengths: Integer;
  Spot: TSpot;
begin
  Spot.X := 4;
  WriteLn(TCounter.Create.Twice, Spot.Half);
  Length := 1;
  &Begin := 2;
  Stdcall := 3;
  Name := 'a';
  Message := 'b';
  Lengths := 4;
  WriteLn(Length, &Begin, Stdcall, Name, Message, Lengths, Copy('x'));
  Show(nil, Length);
  Shows[0](nil, Length);
  TWorker.Create.Free;
end;

end.
