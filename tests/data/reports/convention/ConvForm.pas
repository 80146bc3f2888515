unit ConvForm;

interface

uses
  Forms;

type
  TConvForm = class(TForm)
    OkButton: TButton;
  private
    FOnDone: Integer;
  public
    procedure OkButtonClick(Sender: TObject);  // expect CONV9, CONV14
    property Clicked: TObject write OkButtonClick;  // expect CONV7
    property OnClicked: TObject write OkButtonClick;
  end;

implementation

{$R *.dfm}

procedure TConvForm.OkButtonClick(Sender: TObject);
begin
end;

end.
