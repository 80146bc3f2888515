program Main;
// System's TClass is "class of TObject". C.Create through it is TObject's
// own Create, bound when compiled: no constructor of the project named
// Create is called. Its members have their types: QualifiedClassName is a
// string, so Unregister(AClass.QualifiedClassName) calls the overload of
// a string, never the one it is written in; InheritsFrom takes its class
// by value and sets no parameter of Known.

type
  TStore = class
  public
    constructor Create;  // expect REDU1 Create
  end;

  TWriters = class
  public
    function Unregister(const AClass: TClass): Integer; overload;  // expect REDU1 Unregister
    function Unregister(const AName: string): Integer; overload;
    function Known(AClass, AParent: TClass): Boolean;
  end;

constructor TStore.Create;
begin
  inherited Create;
end;

function TWriters.Unregister(const AClass: TClass): Integer;
begin
  Result := Unregister(AClass.QualifiedClassName);
end;

function TWriters.Unregister(const AName: string): Integer;
begin
  Result := Length(AName);
end;

function TWriters.Known(AClass, AParent: TClass): Boolean;
begin
  Result := AClass.InheritsFrom(AParent) and (AClass.ClassName <> '');
end;

function MakeAny(C: TClass): TObject;
begin
  Result := C.Create;
end;

var
  W: TWriters;
begin
  MakeAny(TStore).Free;
  W := TWriters.Create;
  WriteLn(W.Unregister('TStore'));
  WriteLn(W.Known(TStore, TObject));
  W.Free;
end.
