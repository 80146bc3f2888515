unit Comps;

interface

type
  TCustomPen = class
  private
    FWidth: Integer;
    FStyle: Integer;
    FColor: Integer;
  public
    property Width: Integer read FWidth write FWidth;
    property Style: Integer read FStyle write FStyle;  // expect REDU1
    property Color: Integer read FColor write FColor;
  end;

  TPen = class(TCustomPen)
  published
    property Width;
  end;

  TCustomColumn = class
  private
    FCaption: string;
    FTag: Integer;
  public
    property Caption: string read FCaption write FCaption;
    property Tag: Integer read FTag write FTag;  // expect WARN2
  end;

  TColumn = class(TCustomColumn)
  published
    property Caption;
  end;

  TColumns = class
  private
    FItems: array of TColumn;
    function GetItem(Index: Integer): TColumn;
  public
    property Items[Index: Integer]: TColumn read GetItem; default;
  end;

  TCustomThing = class
  private
    FFlag: Boolean;
    FHidden: Boolean;
    FPen: TPen;
    FColumns: TColumns;
    FShadow: Boolean;
  public
    function Shown: Boolean;
    property Flag: Boolean read FFlag write FFlag;
    property Hidden: Boolean read FHidden write FHidden;  // expect WARN2
    property Pen: TPen read FPen;
    property Columns: TColumns read FColumns;
    property Shadow: Boolean read FShadow write FShadow;
  end;

  // A component, not a form: the lines that set its properties leave its
  // handler-like methods alone.
  TThing = class(TCustomThing)
  published
    procedure Changed(Sender: TObject);
    property Flag;
    property Pen;
    property Columns;
    property Shadow;
  end;

implementation

procedure TThing.Changed(Sender: TObject);
begin
end;

function TColumns.GetItem(Index: Integer): TColumn;
begin
  Result := FItems[Index];
end;

function TCustomThing.Shown: Boolean;
begin
  Result := not Flag and not Hidden and (Columns.Items[0].Tag = 0);
end;

end.
