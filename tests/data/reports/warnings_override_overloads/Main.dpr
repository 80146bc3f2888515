program Main;
// An override of an overloaded virtual constructor is one of its overloads:
// Create(Own) through TB calls TA's Create(Boolean). A method declared
// without overload hides its ancestors' methods of the name: Put(1) through
// TC takes TC's Double, not TA's Integer, which TB.Put hides.

type
  TA = class
  public
    Count: Integer;
    constructor Create; overload; virtual;
    constructor Create(Own: Boolean); overload;
    procedure Put(X: Integer); overload;  // expect REDU1 Put
  end;

  TB = class(TA)
  public
    constructor Create; override;
    procedure Put(const S: string);
  end;

  TC = class(TB)
  public
    procedure Put(X: Double); overload;
  end;

constructor TA.Create;
begin
  inherited Create;
end;

constructor TA.Create(Own: Boolean);
begin
  inherited Create;
  if Own then
    Count := 1;
end;

procedure TA.Put(X: Integer);
begin
  Count := X;
end;

constructor TB.Create;
begin
  inherited Create;
end;

procedure TB.Put(const S: string);
begin
  Count := Length(S);
end;

procedure TC.Put(X: Double);
begin
  Count := Round(X);
end;

function Make(Own: Boolean): TA;
begin
  Result := TB.Create(Own);
end;

var
  C: TC;

begin
  C := TC.Create;
  C.Put(1);
  C.Put('x');
  C.Free;
  Make(True).Free;
  TB.Create.Free;
end.
