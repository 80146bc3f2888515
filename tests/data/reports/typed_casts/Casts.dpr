program Casts;

uses
  SysUtils,
  Shapes in 'Shapes.pas';

procedure Downcasts(Shape: TShape; Circle: TCircle; Sender: TObject; Data: TObject);
var
  Other: TShape;
begin
  TCircle(Shape).Radius := 1;  // expect STWA6
  TSquare(Circle).Side := 2;  // expect STWA6
  TShape(Circle).Size := 3;  // an upcast is sound
  TCircle(Sender).Radius := 4;  // an event's Sender: its class is the wiring's
  if Other is TSquare then
    TSquare(Other).Side := 5;  // tested before
  if Other.InheritsFrom(TCircle) then
    TCircle(Other).Radius := 6;
  TCircle(Shape as TShape).Radius := 7;  // no plain designator: not judged
  TShapeAccess(Shape).Size := 8;  // an access class reaches protected members
  TCircle(Data).Radius := 9;  // declared TObject: it holds any object, as a Pointer does
end;

procedure Guarded(Shape: TShape);
begin
  if not (Shape is TCircle) then
    Exit;
  TCircle(Shape).Radius := 1;  // tested before in the routine
end;

procedure Tagged(Shape, Other: TShape);
begin
  TSquare(Other).Side := 1;  // expect STWA6
  case Shape.Size of
    1: TCircle(Shape).Radius := 1;  // a type tag of the object was read before
  end;
end;

type
  THolder = record
    Shape: TShape;
  end;
  PHolder = ^THolder;

procedure Dereferenced(P: PHolder);
begin
  TCircle(P.Shape).Radius := 1;  // expect STWA6
  case P^.Shape.Size of
    2: TCircle(P.Shape).Radius := 2;  // P.Shape is P^.Shape, whose tag was read
  end;
end;

procedure Built(var Shape: TShape);
begin
  Shape := TCircle.Create;
  TCircle(Shape).Radius := 1;  // the class was just made
end;

procedure Redundant(Count: Integer; Own: TOwnCount; Alias: TCount; Shape: TShape; W: TWord32);
var
{$IFDEF NEVER}
  Wide: Int64;
{$ELSE}
  Wide: Integer;
{$ENDIF}
  N: Integer;
  C: TCircle;
begin
  N := Integer(Count);  // expect REDU23
  N := Integer(Alias);  // expect REDU23
  N := Integer(Own);  // a distinct type: the cast is needed
  N := Integer(W);  // TWord32 is Integer only without NEVER
  N := Integer(Wide);  // so is Wide
  N := TCount(Count);  // expect REDU23
  C := TCircle(Shape);  // expect STWA6
  Shape := TShapeAlias(Shape);  // expect REDU23
  N := Integer(Count + 1);  // not a plain designator
  N := N + Byte(Count);
end;

procedure Frees(var Obj: TShape);
var
  R: PRec;
  I: IThing;
  Shape: TShape;
  Raw: Pointer;
  Name: string;
  Kind: TShapeClass;
  Count: Integer;
begin
  FreeAndNil(R);  // expect WARN56
  FreeAndNil(I);  // expect WARN56
  FreeAndNil(Name);  // expect WARN56
  FreeAndNil(Kind);  // expect WARN56
  FreeAndNil(Count);  // expect WARN56
  FreeAndNil(Shape);
  FreeAndNil(Obj);
  FreeAndNil(Raw);  // an untyped pointer may hold an object
end;

procedure Indexes;
var
  Table: TTable;
  Direct: array[-2..2] of Integer;
  Grid: TGrid;
  ByColor: array[TColor] of Integer;
  Part: TPart;
  Ranged: array[clGreen..clBlue] of Integer;
  ByDigit: array[TDigit] of Integer;
  ByByte: array[Byte] of Integer;
  ByWeight: array[TWeight] of Integer;
  Nested: TNested;
  Open: array of Integer;
  Words: array[0..0] of string;
  Rows: array[0..0] of TTable;
  I: Integer;
  C: Char;
begin
  Table[10] := 1;  // expect STWA4
  Table[9] := 1;
  Table[$A] := 1;  // expect STWA4
  Direct[-3] := 0;  // expect STWA4
  Direct[-2] := 0;
  Grid[0, clRed] := 1;  // expect STWA4
  Grid[3, clBlue] := 1;
  Part[clRed] := 0;  // expect STWA4
  Part[clBlue] := 0;
  Ranged[clRed] := 0;  // expect STWA4
  Ranged[clGreen] := 0;
  ByColor[clBlue] := 0;
  ByDigit[10] := 0;  // expect STWA4
  ByByte[256] := 0;  // expect STWA4
  ByByte[255] := 0;
  ByWeight[wHeavy] := 0;
  Nested[1, 3] := 0;  // expect STWA4
  Nested[1][3] := 0;  // expect STWA4
  Nested[1, 2] := 0;
  // The second index of a string item is a character position, not an
  // index of the array's range; one of an array item is judged.
  C := Words[I][1];
  C := Words[0][2];
  Rows[I][10] := 0;  // expect STWA4
  Rows[0][9] := 0;
  Table[I] := 0;
  Table[I + 20] := 0;
  SetLength(Open, 1);
  Open[5] := 0;
end;

begin
end.
