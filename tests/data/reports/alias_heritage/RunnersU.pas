unit RunnersU;
// Classes that list an interface, named directly, through an alias, through
// an interface that inherits it, or on an ancestor: the methods that
// implement it are no public members used only in this unit, and their
// results may be used through the interface.

interface

uses
  BaseU;

type
  IRunner = BaseU.IRunner;
  IRunnerAlias = IRunner;
  IValues = BaseU.IValueOf<Integer>;

  TRunner = class(TInterfacedObject, IRunner)
  public
    function Run: Integer;
    procedure Stop;
    procedure Tick;  // expect WARN2 Tick
  end;

  TAliasRunner = class(TInterfacedObject, IRunnerAlias)
  public
    function Run: Integer;
    procedure Stop;
  end;

  TPauser = class(TInterfacedObject, IPauser)
  public
    function Run: Integer;
    procedure Stop;
    procedure Pause;
  end;

  TFastRunner = class(TRunner)
  public
    function Run: Integer;
  end;

  TValues = class(TInterfacedObject, IValues)
  public
    function Value: Integer;
    function Twice: Integer;  // expect WARN2 Twice
  end;

function MakeRunners: Integer;

implementation

function TRunner.Run: Integer;
begin
  Result := 1;
end;

procedure TRunner.Stop;
begin
  Run;
  Tick;
end;

procedure TRunner.Tick;
begin
  WriteLn('tick');
end;

function TAliasRunner.Run: Integer;
begin
  Result := 2;
end;

procedure TAliasRunner.Stop;
begin
  Run;
end;

function TPauser.Run: Integer;
begin
  Result := 3;
end;

procedure TPauser.Stop;
begin
  Run;
end;

procedure TPauser.Pause;
begin
  Stop;
end;

function TFastRunner.Run: Integer;
begin
  Result := 4;
end;

function TValues.Value: Integer;
begin
  Result := 5;
end;

function TValues.Twice: Integer;
begin
  Result := Value * 2;
end;

function MakeRunners: Integer;
var
  R: IRunner;
  P: IPauser;
  F: TFastRunner;
begin
  R := TRunner.Create;
  Result := R.Run;
  R.Stop;
  R := TAliasRunner.Create;
  Result := Result + R.Run;
  R.Stop;
  P := TPauser.Create;
  P.Pause;
  F := TFastRunner.Create;
  Result := Result + F.Run + TValues.Create.Twice;
  F.Free;
end;

end.
