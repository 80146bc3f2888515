unit Shapes;

interface

uses
  Classes, Forms;

type
  {$M+}
  TTracked = class
    FCount: Integer;
    procedure Bump;                // expect WARN2 Bump
    property Count: Integer read FCount;
  public
    procedure Touch;               // expect WARN2 Touch
    procedure Idle;                // expect REDU1 Idle
  end;
  {$M-}

  TPlain = class
    FSize: Integer;
    procedure Grow;                // expect WARN2 Grow
    procedure Spare;               // expect REDU1 Spare
    property Size: Integer read FSize;  // expect WARN2 Size
  end;

  TChild = class(TTracked)         // expect REDU1 TChild
    procedure Extra;
  end;

  TItem = class(TPersistent)
    FTag: Integer;
    procedure Unused;
    property Tag: Integer read FTag;
  end;

  TSubItem = class(TItem)          // expect REDU1 TSubItem
    procedure Later;
  end;

  TMainForm = class(TForm)
    procedure Reload;
    procedure Rest;
  private
    procedure Hidden;              // expect REDU1 Hidden
  end;

  TPane = class(TFrame)            // expect REDU1 TPane
    procedure Fill;
  end;

  // TThread's unit is not found: its class may have been compiled with {$M+},
  // as a test framework's test case is, so the default section may be published.
  TProbe = class(TThread)          // expect REDU1 TProbe
    procedure Probe;
  public
    procedure Spare2;              // expect REDU1 Spare2
  end;

  TNotify = procedure(const V: Integer) of object;

  // A method handed to a procedural value is an event handler.
  TListener = class
  public
    procedure Heard(const V: Integer);
    procedure Told;                // expect WARN2 Told
  end;

{$TYPEINFO ON}
type
  TLong = class                    // expect REDU1 TLong
    procedure Quiet;
  end;
{$TYPEINFO OFF}

procedure Run;                     // expect REDU13 Run

implementation

procedure TTracked.Bump;
begin
end;

procedure TTracked.Touch;
begin
end;

procedure TTracked.Idle;
begin
end;

procedure TPlain.Grow;
begin
end;

procedure TPlain.Spare;
begin
end;

procedure TChild.Extra;
begin
end;

procedure TItem.Unused;
begin
end;

procedure TSubItem.Later;
begin
end;

procedure TMainForm.Reload;
begin
end;

procedure TMainForm.Rest;
begin
end;

procedure TMainForm.Hidden;
begin
end;

procedure TPane.Fill;
begin
end;

procedure TLong.Quiet;
begin
end;

procedure TProbe.Probe;
begin
end;

procedure TProbe.Spare2;
begin
end;

procedure TListener.Heard(const V: Integer);
begin
end;

procedure TListener.Told;
begin
end;

procedure Run;
var
  T: TTracked;
  P: TPlain;
  I: TItem;
  F: TMainForm;
  L: TListener;
  N: TNotify;
begin
  T := TTracked.Create;
  T.Bump;
  T.Touch;
  WriteLn(T.Count, T.FCount);
  P := TPlain.Create;
  P.Grow;
  WriteLn(P.Size, P.FSize);
  I := TItem.Create;
  WriteLn(I.Tag, I.FTag);
  F := TMainForm.Create(nil);
  F.Reload;
  L := TListener.Create;
  N := L.Heard;
  N(1);
  L.Told;
end;

end.
