program Scopes;
// Local declarations only nested routines use, methods called once from
// their own class, and fields only one method uses.

type
  TReport = class
  private
    FBuffer: Integer;                                  // expect REDU17 FBuffer
    FCount: Integer;
    FName: string;
    FTotal: Integer;
    procedure Header;                                  // expect REDU14 Header
    procedure Line;
    procedure Tally;
  public
    procedure Write;
    procedure Again;
    procedure Clear;                                   // public: other code may call it
    property Name: string read FName;
  end;

procedure TReport.Header;
begin
  WriteLn('header');
end;

procedure TReport.Line;
begin
  FBuffer := 10;
  WriteLn(FBuffer);
  Inc(FCount);
end;

procedure TReport.Tally;
begin
  FTotal := FTotal + 1;
end;

procedure TReport.Write;
begin
  Header;
  Clear;
  Line;
  Line;
  Tally;
  WriteLn(FName);
end;

procedure TReport.Clear;
begin
  WriteLn('clear');
end;

procedure TReport.Again;
begin
  Tally;
  WriteLn(FCount);
end;

procedure Outer;
const
  Limit = 3;                                           // expect REDU2 Limit
var
  Temp: Integer;                                       // expect REDU2 Temp
  Shared: Integer;                                     // expect REDU3 Shared
  Kept: Integer;
  Counter: Integer;

  procedure First;
  begin
    Temp := Limit;
    WriteLn(Temp);
    Shared := 1;
    WriteLn(Shared);
  end;

  procedure Second;
  begin
    Shared := 2;
    WriteLn(Shared);
    Inc(Counter);
  end;

  procedure Third;
  begin
    Counter := Counter + 1;
  end;

begin
  Kept := 0;
  First;
  Second;
  Third;
  WriteLn(Kept);
end;

var
  R: TReport;
begin
  Outer;
  R := TReport.Create;
  R.Write;
  R.Again;
  WriteLn(R.Name);
end.
