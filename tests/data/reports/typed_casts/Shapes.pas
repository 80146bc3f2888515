unit Shapes;

interface

type
  TShape = class
    Size: Integer;
  end;
  TCircle = class(TShape)
    Radius: Integer;
  end;
  TSquare = class(TShape)
    Side: Integer;
  end;
  TShapeAccess = class(TShape);
  TShapeAlias = TShape;
  TCount = Integer;
  TOwnCount = type Integer;
{$IFDEF NEVER}
  TWord32 = LongWord;
{$ELSE}
  TWord32 = Integer;
{$ENDIF}
  TColor = (clRed, clGreen, clBlue);
  TWeight = (wLight = 1, wHeavy = 5);
  TDigit = 0..9;
  TTable = array[0..9] of Integer;
  TGrid = array[1..3, TColor] of Byte;
  TNested = array[0..1] of array[0..2] of Integer;
  TPart = array[clGreen..clBlue] of Integer;
  TRec = record
    A: Integer;
  end;
  PRec = ^TRec;
  IThing = interface
  end;
  TShapeClass = class of TShape;

implementation

end.
