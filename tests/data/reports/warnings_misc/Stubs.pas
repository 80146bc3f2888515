unit Stubs;
// Stand-ins for the VCL classes the form unit names.

interface

type
  TNotifyEvent = procedure(Sender: TObject) of object;
  TComponent = class
  end;
  TControl = class(TComponent)
  private
    FCaption: string;
    FOnClick: TNotifyEvent;
  public
    property Caption: string read FCaption write FCaption;
    property OnClick: TNotifyEvent read FOnClick write FOnClick;
  end;
  TButton = class(TControl)
  end;
  TForm = class(TControl)
  end;
  Exception = class
  public
    constructor Create(const Msg: string);
  end;

implementation

constructor Exception.Create(const Msg: string);
begin
  WriteLn(Msg);
end;

end.
