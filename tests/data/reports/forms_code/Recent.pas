unit Recent;

interface

uses
  Forms, Menus, StdCtrls, ActnList;

type
  TRecentForm = class(TForm)
    ButtonOpen: TButton;
    ButtonOver: TButton;
    ButtonLate: TButton;
    ButtonNone: TButton;
    ActionList1: TActionList;
    ActOpenAgain: TAction;
    ActOutline: TOwnAction;
    MainMenu1: TMainMenu;
    MenuFile: TMenuItem;
    MenuRecent: TMenuItem;
    MenuHistory: TMenuItem;
    MenuDead: TMenuItem;
    procedure ButtonOpenClick(Sender: TObject);
    procedure FormCreate(Sender: TObject);
    procedure ActOpenAgainUpdate(Sender: TObject);
  end;

implementation

{$R *.dfm}

procedure FillMenu(Menu: TMenuItem);
begin
end;

procedure TRecentForm.ButtonOpenClick(Sender: TObject);
begin
end;

// A cast to a class sets the object's property, not the parameter.
procedure TRecentForm.ActOpenAgainUpdate(Sender: TObject);
begin
  TAction(Sender).Enabled := True;
end;

procedure TRecentForm.FormCreate(Sender: TObject);
var
  Item: TMenuItem;
begin
  Item := TMenuItem.Create(Self);
  MenuRecent.Add(Item);
  FillMenu(MenuHistory);
  MenuDead.Visible := False;
  ButtonLate.OnClick := ButtonOpenClick;
  ButtonNone.Enabled := False;
end;

end.
