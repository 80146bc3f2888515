unit ConvTypes;

interface

uses
  SysUtils;

type
  Foo = class  // expect CONV1
  end;
  EMyError = class(Exception)
  end;
  MyError = class(Exception)  // expect CONV2
  end;
  TMyException = class
  end;
  NotAnException = class  // no prefix, but the name says Exception: no finding
  end;
  CoServer = class  // a COM co-class
    class function Create: TObject;
  end;
  IntRef = ^Integer;  // expect CONV3
  PInt = ^Integer;
  Service = interface  // expect CONV4
  end;
  IService = interface
  end;
  TPoint3 = record  // expect CONV18
    X: Integer;
    constructor Create(AX: Integer);
    class operator Initialize(out Dest: TPoint3);
  end;
  TOldObject = object
    constructor Init;
    constructor Make;  // expect CONV10
    destructor Done;
    destructor Kill;  // expect CONV11
  end;

  TWidget = class
  private
    Value: Integer;  // expect CONV6
    FSize: Integer;
    class var Shared: Integer;
    function ReadSize: Integer;  // expect CONV8
    procedure SetSize(ASize: Integer);
    procedure Assign(ASize: Integer);  // expect CONV9
  protected
    Guarded: Integer;  // expect CONV5
  public
    Open: Integer;  // expect CONV5, CONV22
    constructor CreateNew;
    constructor Make;  // expect CONV10
    destructor Destroy; override;
    destructor Finish;  // expect CONV11
    function GetCount: Integer;  // expect CONV14
    procedure TWidget;  // expect CONV21
    procedure Work;
    property Size: Integer read ReadSize write SetSize;
    property Raw: Integer read Value write Assign;
    property Count: Integer read GetCount;
  end;

  TBackwards = class  // expect CONV17
  public
    procedure A;
  private
    procedure B;
  end;

implementation

class function CoServer.Create: TObject;
begin
  Result := nil;
end;

constructor TPoint3.Create(AX: Integer);
begin
  X := AX;
end;

class operator TPoint3.Initialize(out Dest: TPoint3);
begin
  Dest.X := 0;
end;

constructor TOldObject.Init;
begin
end;

constructor TOldObject.Make;
begin
end;

destructor TOldObject.Done;
begin
end;

destructor TOldObject.Kill;
begin
end;

function TWidget.ReadSize: Integer;
begin
  Result := FSize + Shared + Guarded + Open;
end;

procedure TWidget.SetSize(ASize: Integer);
begin
  FSize := ASize;
end;

procedure TWidget.Assign(ASize: Integer);
begin
  Value := ASize;
end;

constructor TWidget.CreateNew;
begin
end;

constructor TWidget.Make;
begin
end;

destructor TWidget.Destroy;
begin
end;

destructor TWidget.Finish;
begin
end;

function TWidget.GetCount: Integer;
begin
  Result := 0;
end;

procedure TWidget.TWidget;
begin
end;

procedure TWidget.Work;
var
  FSize: Integer;  // expect CONV20
begin
  FSize := 0;
  WriteLn(FSize);
end;

procedure TBackwards.A;
begin
end;

procedure TBackwards.B;
begin
end;

end.
