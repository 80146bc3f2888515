unit MainForm;

{$I Inventory.inc}

interface

uses
  Winapi.Windows, Winapi.Messages, System.SysUtils, System.Variants, System.Classes,
  System.UITypes, System.Generics.Collections, Vcl.Graphics, Vcl.Controls, Vcl.Forms,
  Vcl.Dialogs, Vcl.StdCtrls, Vcl.ExtCtrls,
  StockItem, StockStorage, StockReport;

type
  TFormMain = class(TForm)
    LabelCode: TLabel;
    LabelName: TLabel;
    LabelCategory: TLabel;
    LabelQuantity: TLabel;
    LabelPrice: TLabel;
    LabelStatus: TLabel;
    EditCode: TEdit;
    EditName: TEdit;
    ComboCategory: TComboBox;
    EditQuantity: TEdit;
    EditPrice: TEdit;
    ButtonAdd: TButton;
    ButtonRemove: TButton;
    ButtonReport: TButton;
    ListItems: TListBox;
    RadioReport: TRadioGroup;
    MemoReport: TMemo;
    procedure FormCreate(Sender: TObject);
    procedure FormDestroy(Sender: TObject);
    procedure ButtonAddClick(Sender: TObject);
    procedure ButtonRemoveClick(Sender: TObject);
    procedure ButtonReportClick(Sender: TObject);
    procedure ListItemsClick(Sender: TObject);
  private
    FItems: TObjectList<TStockItem>;
    FStorage: IStockStorage;
    procedure ItemChanged(Sender: TObject);
    procedure RefreshList;
    function SelectedItem: TStockItem;
  public
    property Storage: IStockStorage read FStorage;
  end;

var
  FormMain: TFormMain;

implementation

{$R *.dfm}

procedure TFormMain.FormCreate(Sender: TObject);
var
  Item: TStockItem;
begin
  FItems := TObjectList<TStockItem>.Create(True);
  FStorage := CreateDefaultStorage;
  try
    FStorage.Load(FItems);
  except
    on E: EStockError do
      MessageDlg(Format('Could not read %s:'#13#10'%s', [FStorage.Location, E.Message]),
        mtError, [mbOK], 0);
  end;
  for Item in FItems do
    Item.OnChange := ItemChanged;
  {$IFDEF DEBUG}
  Caption := Caption + ' [debug]';
  {$ENDIF}
  RefreshList;
end;

procedure TFormMain.FormDestroy(Sender: TObject);
begin
  try
    try
      if Assigned(FStorage) then
        FStorage.Save(FItems);
    except
      on E: EStorageError do
        Application.ShowException(E);
    end;
  finally
    FItems.Free;
  end;
end;

procedure TFormMain.ItemChanged(Sender: TObject);
begin
  RefreshList;
end;

procedure TFormMain.RefreshList;
var
  Item: TStockItem;
  Keep: Integer;
begin
  Keep := ListItems.ItemIndex;
  ListItems.Items.BeginUpdate;
  try
    ListItems.Items.Clear;
    for Item in FItems do
      ListItems.Items.AddObject(Item.Describe, Item);
  finally
    ListItems.Items.EndUpdate;
  end;
  with ListItems do
    if Keep < Items.Count then
      ItemIndex := Keep
    else
      ItemIndex := Items.Count - 1;
  LabelStatus.Caption := Format('%d items, %d objects alive',
    [FItems.Count, TStockItem.InstanceCount]);
end;

function TFormMain.SelectedItem: TStockItem;
begin
  if ListItems.ItemIndex < 0 then
    Result := nil
  else
    Result := ListItems.Items.Objects[ListItems.ItemIndex] as TStockItem;
end;

procedure TFormMain.ButtonAddClick(Sender: TObject);
var
  Quantity: Integer;
  Price: Currency;
  Item: TStockItem;

  procedure Complain(AEdit: TWinControl; const AText: string);
  begin
    MessageDlg(AText, mtWarning, [mbOK], 0);
    AEdit.SetFocus;
    Abort;
  end;

begin
  if not TryStrToInt(Trim(EditQuantity.Text), Quantity) then
    Complain(EditQuantity, 'The quantity must be a whole number.');
  if not TryStrToCurr(Trim(EditPrice.Text), Price) then
    Complain(EditPrice, 'The price must be a number, such as 12.50.');
  if ComboCategory.ItemIndex < 0 then
    Complain(ComboCategory, 'Choose a category.');
  Item := nil;
  try
    Item := TStockItem.Create(EditCode.Text, EditName.Text,
      TItemCategory(ComboCategory.ItemIndex), Quantity, Price);
  except
    on E: EStockError do
      Complain(EditCode, E.Message);
  end;
  if Item.Category in [icHardware, icSoftware] then
    Item.Flags := [ifTaxable];
  Item.OnChange := ItemChanged;
  FItems.Add(Item);
  RefreshList;
  EditCode.Clear;
  EditName.Clear;
  EditCode.SetFocus;
end;

procedure TFormMain.ButtonRemoveClick(Sender: TObject);
var
  Item: TStockItem;
begin
  Item := SelectedItem;
  if Item = nil then
    Exit;
  try
    Item.Take(1);
  except
    on E: EOutOfStock do
      if MessageDlg(Format('%s is out of stock. Delete it from the list?', [E.Code]),
        mtConfirmation, [mbYes, mbNo], 0) = mrYes then
      begin
        FItems.Remove(Item);
        RefreshList;
      end;
  end;
end;

procedure TFormMain.ButtonReportClick(Sender: TObject);
var
  Report: TStockReport;
begin
  if RadioReport.ItemIndex < 0 then
    RadioReport.ItemIndex := 0;
  Report := TStockReport.Create(FItems);
  try
    Report.LowStockLevel := 3;
    Report.Build(TReportKind(RadioReport.ItemIndex), MemoReport.Lines);
  finally
    Report.Free;
  end;
end;

procedure TFormMain.ListItemsClick(Sender: TObject);
{$IF CompilerVersion < 34}
var
  Item: TStockItem;
{$IFEND}
begin
  {$IF CompilerVersion >= 34}
  var Item := SelectedItem;
  {$ELSE}
  Item := SelectedItem;
  {$IFEND}
  if Item = nil then
    Exit;
  EditCode.Text := Item.Code;
  EditName.Text := Item.Name;
  ComboCategory.ItemIndex := Ord(Item.Category);
  EditQuantity.Text := IntToStr(Item.Quantity);
  EditPrice.Text := CurrToStr(Item.UnitPrice.ToCurrency);
end;

end.
