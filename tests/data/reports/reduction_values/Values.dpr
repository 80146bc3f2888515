program Values;
// Routines handed on as values (assigned to an event or a procedural
// variable or array element, passed to a procedural parameter, or taken
// with @) are not calls: only the routines really called once are listed.

uses
  Unseen;  // not found: its types and routines are unknown

type
  TNotifyEvent = procedure(Sender: TObject) of object;
  TIdentFunc = function(Index: Integer): Integer of object;
  TCountFunc = function: Integer of object;
  TPlainFunc = function: Integer;

  TPanel = class
  private
    FOnClick: TNotifyEvent;
  public
    property OnClick: TNotifyEvent read FOnClick write FOnClick;
  end;

  TScanner = class
  private
    FTable: array[0..1] of TIdentFunc;
    FCounters: array of TCountFunc;
    FCount: TCountFunc;
    FPanel: TPanel;
    FOther: TUnseenControl;
    function KeyFunc(Index: Integer): Integer;
    function CountFunc: Integer;
    function ListedFunc: Integer;
    function SlotFunc: Integer;
    function IndexedFunc: Integer;
    procedure PanelClick(Sender: TObject);
    procedure OtherClick(Sender: TObject);
    procedure Addressed;
    procedure Passed(Sender: TObject);
    procedure Unknown(Sender: TObject);
    function Counted: Integer;                  // expect REDU14 Counted
    procedure Header;                           // expect REDU14 Header
    procedure Hook(Handler: TNotifyEvent);      // expect REDU14 Hook
  public
    procedure Run;
    procedure Again;
  end;

function PlainFunc: Integer;
begin
  Result := 1;
end;

function PlainKey(Index: Integer): Integer;
begin
  Result := Index;
end;

function PlainCounted: Integer;                 // expect REDU13 PlainCounted
begin
  Result := 2;
end;

function TScanner.KeyFunc(Index: Integer): Integer;
begin
  Result := Index;
end;

function TScanner.CountFunc: Integer;
begin
  Result := 1;
end;

function TScanner.ListedFunc: Integer;
begin
  Result := 3;
end;

function TScanner.SlotFunc: Integer;
begin
  Result := 4;
end;

function TScanner.IndexedFunc: Integer;
begin
  Result := 6;
end;

procedure TScanner.PanelClick(Sender: TObject);
begin
end;

procedure TScanner.OtherClick(Sender: TObject);
begin
end;

procedure TScanner.Addressed;
begin
end;

procedure TScanner.Passed(Sender: TObject);
begin
end;

procedure TScanner.Unknown(Sender: TObject);
begin
end;

function TScanner.Counted: Integer;
begin
  Result := 5;
end;

procedure TScanner.Header;
begin
end;

procedure TScanner.Hook(Handler: TNotifyEvent);
begin
  FPanel.OnClick := Handler;
end;

procedure TScanner.Run;
var
  P: Pointer;
  N: Integer;
  F: TPlainFunc;
begin
  FTable[0] := KeyFunc;
  FCounters[0] := CountFunc;
  FCount := ListedFunc;
  FTable[1] := FTable[0];
  FPanel.OnClick := PanelClick;
  FOther.OnClick := OtherClick;
  P := @Addressed;
  Hook(Passed);
  UnseenRegister(Unknown);
  N := Counted;
  F := PlainFunc;
  N := N + PlainCounted;
  Header;
  WriteLn(N, F, PlainKey(1), Integer(P));
end;

procedure TScanner.Again;
var
  G: TPlainFunc;
  I: Integer;
begin
  G := @PlainKey;
  SetLength(FCounters, 2);
  FCounters[1] := SlotFunc;
  // A variable index leaves the target the array.
  I := 0;
  FCounters[I] := IndexedFunc;
  WriteLn(G);
end;

var
  S: TScanner;
begin
  S := TScanner.Create;
  S.Run;
  S.Again;
end.
