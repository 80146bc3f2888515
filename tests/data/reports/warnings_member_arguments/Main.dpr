program Main;
// A variable reached through a member inside an argument of a routine the
// run does not know is read to reach the member: a property, a method or
// any member of a type the run never saw. Only a field of a record, part
// of the variable, hands the variable over.

uses
  Unread;  // not found: TValue, CheckTrue, CheckEquals, UnknownRoutine

type
  Tuple<T1, T2> = record
  private
    fValue1: T1;
    fValue2: T2;
  public
    constructor Create(const value1: T1; const value2: T2);
    property Value1: T1 read fValue1;
    property Value2: T2 read fValue2;
  end;

  TPlain = record
  private
    fValue: Integer;
  public
    function IsEmpty: Boolean;
    property Value: Integer read fValue;
  end;

  THolder = class
    Count: Integer;
  end;

  TOuter = record
    Inner: TPlain;
    Obj: THolder;
    Left: Integer;
  end;

constructor Tuple<T1, T2>.Create(const value1: T1; const value2: T2);
begin
  fValue1 := value1;
  fValue2 := value2;
end;

function TPlain.IsEmpty: Boolean;
begin
  Result := fValue = 0;
end;

// Never set, and read through a member alone: no routine the run does not
// know may set them (no WARN4); a record may be set a part at a time and a
// type never seen may be one (no WARN3).
var
  Never: TPlain;
  NeverSeen: TValue;

procedure Members;
var
  Boxed: TValue;
  Got: Int64;               // expect WARN8 Got
  Tup: Tuple<Integer, string>;
  Plain: TPlain;
  Called: TPlain;
  Nested: TOuter;
  Through: TOuter;
  Part: TOuter;             // expect WARN6 Part
begin
  Boxed := MakeValue(1);
  CheckFalse(Boxed.IsEmpty);
  CheckTrue(Boxed.TryAsType<Int64>(Got));
  CheckEquals(1, Got);
  Tup := Tuple<Integer, string>.Create(42, 'foo');
  CheckEquals(42, Tup.Value1);
  Plain := Default(TPlain);
  CheckEquals(0, Plain.Value);
  Called := Default(TPlain);
  CheckTrue(Called.IsEmpty);
  Nested := Default(TOuter);
  CheckEquals(0, Nested.Inner.Value);
  Through := Default(TOuter);
  CheckEquals(0, Through.Obj.Count);
  Part := Default(TOuter);
  UnknownRoutine(Part.Left);
  CheckEquals(0, Never.Value);
  CheckTrue(NeverSeen.IsEmpty);
end;

// A value parameter read through a member is not possibly set; one whose
// field is handed over may be.
procedure Params(Plain: TPlain; Boxed: TValue; Part: TOuter);  // expect WARN12 Part
begin
  CheckEquals(0, Plain.Value);
  CheckTrue(Boxed.IsEmpty);
  UnknownRoutine(Part.Left);
end;

// Read through a property before it is set: no unknown routine got it
// (no WARN8); one whose field an unknown routine got first may be read so.
procedure Early;
var
  Before: TPlain;
  Handed: TOuter;           // expect WARN8 Handed
begin
  CheckEquals(0, Before.Value);
  UnknownRoutine(Handed.Left);
  Before := Default(TPlain);
  Handed := Default(TOuter);
  WriteLn(Before.Value, Handed.Left);
end;

// Another name for a type never seen is one too.
procedure Aliased;
type
  TBoxedValue = Unread.TValue;
var
  Named: TBoxedValue;
begin
  Named := MakeValue(3);
  CheckFalse(Named.IsEmpty);
end;

// A var parameter of a type never seen may be a record set a field at a
// time (Msg.Result := 0): read through a member it is not certain to stay
// unset; handed whole to an unknown routine too, it may be set there.
procedure Answer(var Msg: TValue);
begin
  if Msg.Code = 1 then
    Msg.Result := 0;
  CheckTrue(Msg.IsEmpty);
end;

procedure Forward(var Msg: TValue);  // expect WARN10 Msg
begin
  CheckTrue(Msg.IsEmpty);
  UnknownRoutine(Msg);
end;

// Through an item or a pointer's target, a variable is read to reach it
// where the chain goes on through a reference (a pointer, an object, a
// default property, a dynamic array's item); an item of a static array,
// or a field of one of its records, is a part of the variable handed over.
type
  PPlain = ^TPlain;
  TPlains = array[0..1] of TPlain;
  TOuters = array[0..1] of TOuter;

  THolders = class
    function GetHolder(Index: Integer): THolder;
    property Holders[Index: Integer]: THolder read GetHolder; default;
  end;

  TNest = record
    Items: TPlains;
    Next: PPlain;
    Dyn: array of TPlain;
  end;

function THolders.GetHolder(Index: Integer): THolder;
begin
  Result := nil;
end;

procedure Chains;
var
  I: Integer;
  Target: PPlain;
  Arr: TPlains;
  Objs: array[0..1] of THolder;
  List: THolders;
  Lists: array[0..1] of THolders;
  Untyped: Pointer;
  Ptrs: array[0..1] of PPlain;
  Dyn: array of TOuter;
  Nested: TNest;
  Linked: TNest;
  Whole: TOuters;           // expect WARN6 Whole
  Field: TOuters;           // expect WARN6 Field
  Inside: TNest;            // expect WARN6 Inside
begin
  I := 0;
  Target := nil;
  Arr := Default(TPlains);
  Objs[0] := nil;
  List := nil;
  Lists[0] := nil;
  Untyped := nil;
  Ptrs[0] := nil;
  SetLength(Dyn, 1);
  Nested := Default(TNest);
  Linked := Default(TNest);
  Whole := Default(TOuters);
  Field := Default(TOuters);
  Inside := Default(TNest);
  UnknownRoutine(Target^.fValue);
  UnknownRoutine(Arr[I].Value);
  UnknownRoutine(Objs[I].Count);
  UnknownRoutine(List[I].Count);
  UnknownRoutine(Lists[I][0].Count);
  UnknownRoutine(PPlain(Untyped)^.fValue);
  UnknownRoutine(Ptrs[I]^.fValue);
  UnknownRoutine(Dyn[I].Left);
  UnknownRoutine(Nested.Items[I].Value);
  UnknownRoutine(Linked.Next^.fValue);
  UnknownRoutine(Linked.Dyn[I].fValue);
  UnknownRoutine(Whole[I]);
  UnknownRoutine(Field[I].Left);
  UnknownRoutine(Inside.Items[I].fValue);
end;

// Read through an item before it is set: no unknown routine got it.
procedure EarlyItem;
var
  Before: TPlains;
begin
  CheckEquals(0, Before[0].Value);
  Before := Default(TPlains);
  WriteLn(Before[0].Value);
end;

procedure ItemParams(Arr: TPlains; List: THolders; Whole: TOuters);  // expect WARN12 Whole
begin
  CheckEquals(0, Arr[0].Value);
  CheckEquals(0, List[0].Count);
  UnknownRoutine(Whole[0]);
end;

var
  P: TPlain;
  V: TValue;
  O: TOuter;

begin
  Members;
  Early;
  Aliased;
  P := Default(TPlain);
  V := MakeValue(2);
  O := Default(TOuter);
  Params(P, V, O);
  Answer(V);
  Forward(V);
  Chains;
  EarlyItem;
  ItemParams(Default(TPlains), nil, Default(TOuters));
end.
