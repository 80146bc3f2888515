program Main;
// Two sets in a row that are no redundant set. An assignment of nil to a
// variable of an interface type (a "reference to" routine type is one)
// releases the object it held there and then: it reads the old value; so
// does nil or Default() given to a record that holds an interface. A
// method called on a record variable gets it as Self, and reads it. An
// anonymous method that uses a variable is a nested routine: it may read
// the variable whenever it runs. UnseenRoutine is declared nowhere the run
// looks.

type
  IService = interface
    procedure Run;
  end;

  TService = class(TInterfacedObject, IService)
    procedure Run;
  end;

  TFactory = reference to function: IService;
  THook = reference to procedure;
  TCheck = reference to function(N: Integer): Boolean;

  // Holds the object through an interface, as a shared pointer does.
  TShared = record
    Value: TObject;
    Finalizer: IInterface;
  end;

  TPlain = record
    Count: Integer;
  end;

  TVersion = record
    Major: Integer;
    constructor Create(AMajor: Integer);
    function ToString: string;
  end;

var
  Hook: THook;

procedure TService.Run;
begin
end;

constructor TVersion.Create(AMajor: Integer);
begin
  Major := AMajor;
end;

function TVersion.ToString: string;
begin
  Result := 'v';
end;

function Make: IService;
begin
  Result := TService.Create;
end;

procedure Register(Check: TCheck);
begin
  Check(1);
end;

procedure Released;
var
  Service1, Service2: IService;
  Factory: TFactory;
  Lost: IService;  // expect REDU6 Lost
begin
  Service1 := Make;
  Service2 := Make;
  Service2 := nil;
  Service1 := nil;
  Service1 := Make;
  Service1.Run;
  Factory := Make;
  Factory := nil;
  Lost := Make;
  Lost := Make;
  Lost.Run;
end;

procedure Records;
var
  Shared: TShared;
  Plain: TPlain;  // expect REDU6 Plain
begin
  Shared.Value := nil;
  Shared := Default(TShared);
  Shared := Default(TShared);
  WriteLn(Shared.Value = nil);
  Plain.Count := 1;
  Plain := Default(TPlain);
  Plain := Default(TPlain);
  WriteLn(Plain.Count);
end;

procedure Versions;
var
  Ver: TVersion;
begin
  Ver := TVersion.Create(1);
  WriteLn(Ver.ToString);
  Ver := TVersion.Create(2);
  UnseenRoutine(Ver.ToString);
end;

procedure Captured;
var
  Called, Checked: Boolean;
begin
  Hook :=
    procedure
    begin
      Called := True;
    end;
  Called := False;
  Hook();
  WriteLn(Called);
  Checked := False;
  Register(
    function(N: Integer): Boolean
    begin
      Result := N > 0;
      Checked := True;
    end);
  WriteLn(Checked);
end;

begin
  Released;
  Records;
  Versions;
  Captured;
end.
