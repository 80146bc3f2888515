unit Popup;

interface

uses
  Controls;  // not found

type
  TF = class
    procedure Pop(Sender: TObject);
    procedure Own(Sender: TObject);
    procedure Call(Sender: TObject);  // expect WARN12 Sender
    procedure Pair(Sender: TObject);  // expect WARN12 Sender
    procedure Nested(Sender: TObject);
    procedure Part(N: Int64);  // expect WARN12 N
    function Same(C: PChar): Boolean;
  end;

procedure Run;

implementation

// TWinControl is written in a type position only in Holder.
procedure TF.Pop(Sender: TObject);
begin
  WriteLn(TWinControl(Sender).Height);
end;

// TTreeView is written in a type position of this unit (an is operand).
procedure TF.Own(Sender: TObject);
begin
  if Sender is TTreeView then
    WriteLn(TTreeView(Sender).Items.Count);
end;

// PopupAt is in no type position: a routine that may set Sender.
procedure TF.Call(Sender: TObject);
begin
  PopupAt(Sender);
end;

// Two arguments are a call, not a cast.
procedure TF.Pair(Sender: TObject);
begin
  TWinControl(Sender, 1);
end;

// The object cast is read to reach Height, an argument of Point (a
// routine of a unit not found).
procedure TF.Nested(Sender: TObject);
begin
  WriteLn(Point(0, TWinControl(Sender).Height));
end;

// TRect may be a record: Fill may set a part of N.
procedure TF.Part(N: Int64);
begin
  Fill(TRect(N).Left);
end;

// The word string declares nothing, yet String(C) is a cast.
function TF.Same(C: PChar): Boolean;
begin
  Result := String(C) = 'a';
end;

procedure Run;
var
  F: TF;
begin
  F := TF.Create;
  F.Pop(nil);
  F.Own(nil);
  F.Call(nil);
  F.Pair(nil);
  F.Nested(nil);
  F.Part(0);
  WriteLn(F.Same(nil));
  F.Free;
end;

end.
