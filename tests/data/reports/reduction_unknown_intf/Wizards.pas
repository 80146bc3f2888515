unit Wizards;

interface

uses
  ToolsAPI;

type
  IKnown = interface
    procedure Act;
  end;

  // Declared here, but descended from an interface the run never saw.
  INotifier = interface(IOTANotifier)
    procedure Fired;
  end;

  TWizard = class(TNotifierObject, IOTAWizard)
  private
    procedure Execute;
    function GetIDString: string;
    procedure Log(const Text: string; Level: Integer);  // expect REDU14 Log
  public
    constructor Create(Count: Integer);  // expect REDU1 Count
    class procedure Register;            // expect REDU1 Register
  end;

  TListener = class(TInterfacedObject, INotifier)
    procedure Fired;
    procedure AfterSave;
    procedure Modified(Code: Integer);
  end;

  // A descendant lists no interface: its own methods implement none. (Public:
  // before any visibility word they might be published by an ancestor of the
  // unit not found.)
  TMore = class(TWizard)
  public
    procedure Later;                     // expect REDU1 Later
  end;

  TKnownOnly = class(TInterfacedObject, IKnown)
    procedure Act;
    procedure Spare;                     // expect REDU1 Spare
    procedure Note(Value: Integer);      // expect REDU1 Value
  end;

procedure Start;                       // expect REDU13 Start

implementation

constructor TWizard.Create(Count: Integer);
begin
  Log('made', 0);
end;

class procedure TWizard.Register;
begin
end;

procedure TWizard.Execute;
begin
end;

function TWizard.GetIDString: string;
begin
  Result := 'Wizard';
end;

procedure TWizard.Log(const Text: string; Level: Integer);
begin
  WriteLn(Text);
end;

procedure TListener.Fired;
begin
end;

procedure TListener.AfterSave;
begin
end;

procedure TListener.Modified(Code: Integer);
begin
end;

procedure TMore.Later;
begin
end;

procedure TKnownOnly.Act;
begin
end;

procedure TKnownOnly.Spare;
begin
end;

procedure TKnownOnly.Note(Value: Integer);
begin
end;

procedure Start;
var
  W: IOTAWizard;
  L: INotifier;
  K: IKnown;
begin
  W := TMore.Create(1);
  L := TListener.Create;
  K := TKnownOnly.Create;
  TKnownOnly(K).Note(1);
  W.Execute;
  L.Fired;
  K.Act;
end;

end.
