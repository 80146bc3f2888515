program Main;
// A plain overload that the arguments fit is called before a generic one
// whose type argument would be inferred: each call is one overload's.

type
  Check = class
  public
    class procedure AreEqual(A, B: Integer); overload;
    class procedure AreEqual(A, B: TClass); overload;
    class procedure AreEqual<T>(A, B: T); overload;
  end;

class procedure Check.AreEqual(A, B: Integer);
begin
  if A <> B then
    WriteLn('differ');
end;

class procedure Check.AreEqual(A, B: TClass);
begin
  if A <> B then
    WriteLn('differ');
end;

class procedure Check.AreEqual<T>(A, B: T);
begin
  WriteLn('generic');
end;

var
  N: Integer;

begin
  N := 2;
  Check.AreEqual(1, 2);
  Check.AreEqual(N, 2);
  Check.AreEqual(TObject, TObject);
  Check.AreEqual<string>('a', 'b');
{$IFNDEF FPC}
  Check.AreEqual('a', 'b');
{$ENDIF}
end.
