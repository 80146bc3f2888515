unit Stubs;
// Stand-ins for the VCL classes the form units name.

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
  private
    FOnCreate: TNotifyEvent;
    FOnShow: TNotifyEvent;
  public
    property OnCreate: TNotifyEvent read FOnCreate write FOnCreate;
    property OnShow: TNotifyEvent read FOnShow write FOnShow;
  end;

implementation

end.
