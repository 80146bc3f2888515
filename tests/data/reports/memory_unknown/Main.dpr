program Main;
// Objects of classes from units the run did not find: a variable that is
// assigned T.Create and freed holds an object, whatever T is.

uses
  SysUtils, Classes, Contnrs, Types;  // not found

procedure Unprotected;
var
  List: TList;                         // expect MEMO1 List
begin
  List := TList.Create;
  List.Add(nil);
  List.Free;
end;

procedure Guarded;
var
  Lines: TStringList;
begin
  Lines := TStringList.Create;
  try
    Lines.Add('x');
  finally
    Lines.Free;
  end;
end;

procedure ClearedByFreeAndNil;
var
  Queue: TQueue;                       // expect MEMO1 Queue
begin
  Queue := TQueue.Create;
  Queue.Push(nil);
  FreeAndNil(Queue);
end;

// A record of an unknown type made by its constructor is never freed:
// nothing says it is an object.
procedure RecordValue;
var
  P: TPointF;
begin
  P := TPointF.Create(1, 2);
  WriteLn(P.X);
  P := TPointF.Create(3, 4);
  WriteLn(P.X);
end;

procedure CreatedInsideTry;
var
  Stack: TStack;                       // expect MEMO3 Stack
begin
  try
    Stack := TStack.Create;
    Stack.Push(nil);
  finally
    Stack.Free;
  end;
end;

procedure UsedAfterFree;
var
  Items: TObjectList;                  // expect MEMO1 Items, MEMO7 Items
begin
  Items := TObjectList.Create;
  Items.Clear;
  Items.Free;
  WriteLn(Items.Count);
end;

var
  Shared: TList;                       // expect MEMO2 Shared

begin
  Shared := TList.Create;
  Unprotected;
  Guarded;
  ClearedByFreeAndNil;
  RecordValue;
  CreatedInsideTry;
  UsedAfterFree;
  Shared.Free;
end.
