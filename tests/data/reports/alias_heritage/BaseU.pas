unit BaseU;
// The classes and interfaces the other units name through aliases.

interface

type
  TBaseTree = class
  public
    procedure Paint; virtual;
    procedure Clear;
    function Count: Integer;
    procedure Unused;  // expect REDU1 Unused
  end;

  IRunner = interface
    function Run: Integer;
    procedure Stop;
  end;

  IPauser = interface(IRunner)
    procedure Pause;
  end;

  IValueOf<T> = interface
    function Value: T;
  end;

implementation

procedure TBaseTree.Paint;
begin
  WriteLn('paint');
end;

procedure TBaseTree.Clear;
begin
  WriteLn('clear');
end;

function TBaseTree.Count: Integer;
begin
  Result := 0;
end;

procedure TBaseTree.Unused;
begin
  WriteLn('unused');
end;

end.
