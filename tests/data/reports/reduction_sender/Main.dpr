program Main;
// A method whose first parameter is named Sender is an event handler only
// when it is used as one: handed to an event, named in a form file or
// published. One the code only calls keeps its unused parameters listed.

type
  TNotifyEvent = procedure(Sender: TObject) of object;

  TButton = class
  public
    OnClick: TNotifyEvent;
  end;

  TController = class
  private
    FButton: TButton;                                    // expect REDU17 FButton
    procedure ButtonClick(Sender: TObject);
    procedure Refresh(Sender: TObject; Force: Boolean);  // expect REDU1 Sender, REDU1 Force, REDU14 Refresh
    procedure Notify(Sender: TObject);                   // expect REDU1 Sender, REDU14 Notify
    procedure Spare(Sender: TObject);
  published
    procedure Reload(Sender: TObject; Count: Integer);
  public
    procedure Run;
  end;

procedure TController.ButtonClick(Sender: TObject);
begin
end;

procedure TController.Refresh(Sender: TObject; Force: Boolean);
begin
end;

procedure TController.Notify(Sender: TObject);
begin
end;

procedure TController.Spare(Sender: TObject);
begin
end;

procedure TController.Reload(Sender: TObject; Count: Integer);
begin
end;

procedure TController.Run;
begin
  FButton := TButton.Create;
  FButton.OnClick := ButtonClick;
  Refresh(Self, True);
  Notify(nil);
  Reload(Self, 1);
end;

var
  C: TController;
begin
  C := TController.Create;
  C.Run;
end.
