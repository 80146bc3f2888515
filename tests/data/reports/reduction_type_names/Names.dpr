program Names;

{ Where only a type can stand, a field or method of the class named like a
  type does not hide the type: FOptions is of the record TOptions, not of
  the menu item field TOptions. }

type
  TMenuItem = class
  end;
  TOptions = record
    Flag: Boolean;
    Level: Integer;
    Spare: Integer;  // expect REDU1
  end;
  TLimits = record
    Low: Integer;
  end;
  TForm1 = class
    TOptions: TMenuItem;
    FOptions: TOptions;
    procedure TLimits;
    function Current: TOptions;
    procedure Run;
  end;

procedure TForm1.TLimits;
begin
end;

function TForm1.Current: TOptions;
begin
  Result := FOptions;
end;

procedure TForm1.Run;
var
  Limits: TLimits;
  Copy: TOptions;
begin
  Limits.Low := 1;
  Copy := Current;
  FOptions.Flag := Copy.Level = Limits.Low;
  if FOptions.Flag then TOptions := nil;
  TLimits;
end;

var
  F: TForm1;
begin
  F := TForm1.Create;
  F.Run;
end.
