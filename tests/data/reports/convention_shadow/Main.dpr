program Main;
// Locals against the names in scope where they are declared: a class's
// nested types, constants and members are in scope in its methods (and its
// descendants') only.

type
  TInvoker = class
  private
    type
      TParams = record
        X: Integer;
      end;
    const
      Limit = 3;
  public
    Width: Integer;
    procedure Run(P: TParams);
  end;

  TDerived = class(TInvoker)
    procedure Go;
  end;

var
  Total: Integer;

procedure TInvoker.Run(P: TParams);
begin
  WriteLn(P.X, Limit, Width);
end;

procedure TDerived.Go;
type
  TParams = record  // expect CONV19
    Z: Integer;
  end;
const
  Limit = 5;  // expect CONV19
var
  Total: Integer;  // expect CONV19
  Q: TParams;
begin
  Q.Z := Limit;
  Total := Q.Z;
  WriteLn(Total);
end;

procedure Invoke;
type
  TParams = record
    Y: Integer;
  end;
  PParams = ^TParams;
const
  Limit = 4;
var
  Width: Integer;
  Q: TParams;
  P: PParams;
begin
  Q.Y := Limit;
  P := @Q;
  Width := P^.Y;
  WriteLn(Width);
end;

begin
  Total := 0;
  TDerived.Create.Go;
  TInvoker.Create.Run(Default(TInvoker.TParams));
  Invoke;
end.
