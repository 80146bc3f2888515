program Pointers;

{ Fields reached through typed pointers: with "^", without it (Delphi's
  extended syntax), through a pointer declared before or after its record,
  through a pointer to an array of records, and opened by "with P^ do",
  also through an alias of the pointer type and a cast. }

type
  PEarly = ^TEarly;
  TEarly = record
    Early: Integer;
    Spare: Integer;  // expect REDU1
  end;
  TLate = record
    Late: Integer;
  end;
  PLate = ^TLate;
  TItem = record
    Item: Integer;
  end;
  TItems = array[0..3] of TItem;
  PItems = ^TItems;
  TOpened = record
    Opened: Integer;
    Aliased: Integer;
    Cast: Integer;
  end;
  POpened = ^TOpened;
  POpenedAlias = POpened;

procedure UseEarly(P: PEarly);  // expect REDU13
begin
  P.Early := 1;
  WriteLn(P.Early);
end;

procedure UseLate(P: PLate);  // expect REDU13
begin
  P.Late := 1;
  WriteLn(P.Late);
end;

procedure UseItems(D: PItems);  // expect REDU13
var
  I: Integer;
begin
  for I := 0 to 3 do
    D^[I].Item := I;
  WriteLn(D^[0].Item);
end;

var
  E: TEarly;
  L: TLate;
  Items: TItems;
  O: TOpened;
  PO: POpened;
  PA: POpenedAlias;
  Raw: Pointer;

begin
  UseEarly(@E);
  UseLate(@L);
  UseItems(@Items);
  PO := @O;
  PA := PO;
  Raw := PO;
  with PO^ do
  begin
    Opened := 1;
    WriteLn(Opened);
  end;
  with PA^ do
  begin
    Aliased := 2;
    WriteLn(Aliased);
  end;
  with POpened(Raw)^ do
  begin
    Cast := 3;
    WriteLn(Cast);
  end;
end.
