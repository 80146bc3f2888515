program Inline;
// Inline routines called above their body, and managed inline variables
// declared inside loops.

type
  TCalc = class
    function Twice(X: Integer): Integer; inline;       // expect OPTI9 Twice
    function Half(X: Integer): Integer; inline;
    function Run: Integer;
    // A property's accessor is no call: only the uses of the property are.
    function GetSize: Integer; inline;
    property Size: Integer read GetSize;
  end;

function TCalc.Run: Integer;
begin
  Result := Twice(2);
end;

function TCalc.Twice(X: Integer): Integer;
begin
  Result := X * 2;
end;

function TCalc.Half(X: Integer): Integer;
begin
  Result := X div 2;
end;

function TCalc.GetSize: Integer;
begin
  Result := 1;
end;

function Later: Integer;
begin
  Result := TCalc.Create.Half(4) + TCalc.Create.Size;
end;

procedure Loops;
begin
  for var I := 1 to 3 do
  begin
    var S: string := 'n';                              // expect OPTI11 S
    var N: Integer := I;
    WriteLn(S, N);
  end;
  var T: string := 'x';
  WriteLn(T);
end;

begin
  WriteLn(TCalc.Create.Run, Later);
  Loops;
end.
