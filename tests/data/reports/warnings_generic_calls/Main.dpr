program Main;
// The arguments of an overloaded generic method called with its type
// arguments, inside a routine the run does not know or not, go to the
// parameters of the overload chosen: a variable given to a const
// parameter is read, one given to an out parameter is set. A property, or
// a function named without parentheses, handed whole to a routine the run
// does not know is read.

uses
  Unread;  // not found

type
  TArr = class
    class function Find<T>(const Values: array of T; const Item: T; out Idx: Integer;
      const Extra: Double): Boolean; overload; static;
    class function Find<T>(const Values: array of T; const Item: T; out Idx: Integer): Boolean; overload; static;
  end;

  TList = class
  private
    FCount: Integer;
  public
    function MoveNext: Boolean;
    property Count: Integer read FCount;
  end;

class function TArr.Find<T>(const Values: array of T; const Item: T; out Idx: Integer;
  const Extra: Double): Boolean;
begin
  Idx := Length(Values);
  Result := Extra > 0;
end;

class function TArr.Find<T>(const Values: array of T; const Item: T; out Idx: Integer): Boolean;
begin
  Idx := Length(Values);
  Result := True;
end;

function TList.MoveNext: Boolean;
begin
  Result := FCount > 0;
end;

procedure Inside;
var
  Values: TArray<Integer>;
  Index: Integer;
begin
  Values := TArray<Integer>.Create(1, 2);
  Check(TArr.Find<Integer>(Values, 5, Index));
  WriteLn(Index);
end;

procedure Alone;
var
  Values: TArray<Integer>;
  Index: Integer;
  Ok: Boolean;
begin
  Values := TArray<Integer>.Create(1, 2);
  Ok := TArr.Find<Integer>(Values, 5, Index, 1.5);
  WriteLn(Ok, Index);
end;

procedure Members;
var
  List: TList;
  Kept: string;  // expect WARN6 Kept
begin
  Kept := 'b';
  UnknownRoutine(Kept);
  List := TList.Create;
  CheckTrue(List.MoveNext);
  CheckEquals(3, List.Count);
  List.Free;
end;

begin
  Inside;
  Alone;
  Members;
end.
