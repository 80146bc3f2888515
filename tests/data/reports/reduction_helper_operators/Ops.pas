unit Ops;

interface

type
  TMyDate = type Double;

  TVal = record
    Kind: Integer;
    Data: Double;
  end;

  // "&&" names the compiler's own operator routines: Delphi applies these as
  // TVal's implicit conversion and equality, so the helper is used through them.
  TValHelper = record helper for TVal
    class function &&op_Implicit(Value: TMyDate): TVal; static;
    class function &&op_Equality(const Left, Right: TVal): Boolean; static;
    class function Empty: TVal; static;  // expect REDU1 Empty
  end;

  // Plain methods that happen to start alike are no operators.
  TValTools = record helper for TVal  // expect REDU1 TValTools
    class function op_Sum(const Left, Right: TVal): TVal; static;  // expect REDU1 op_Sum
  end;

implementation

class function TValHelper.&&op_Implicit(Value: TMyDate): TVal;
begin
  Result.Kind := 1;
  Result.Data := Value;
end;

class function TValHelper.&&op_Equality(const Left, Right: TVal): Boolean;
begin
  Result := (Left.Kind = Right.Kind) and (Left.Data = Right.Data);
end;

class function TValHelper.Empty: TVal;
begin
  Result.Kind := 0;
  Result.Data := 0;
end;

class function TValTools.op_Sum(const Left, Right: TVal): TVal;
begin
  Result.Kind := Left.Kind;
  Result.Data := Left.Data + Right.Data;
end;

end.
