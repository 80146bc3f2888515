program Main;
// A type named with the prefix of a unit (Classes.TStack) is that unit's
// type. Generics.Collections, Classes, Vcl.Forms, WinTypes (an alias of
// Windows) and SysUtils are not found: their types are types the run does
// not know, never the same-named types declared here, so no call through
// them is a recursion or a use of this program's methods.

uses
  Generics.Collections, Classes, Vcl.Forms, WinTypes, SysUtils, Found;

type
  TDictionary<TKey, TValue> = class
  private
    FItems: Generics.Collections.TDictionary<TKey, TValue>;
  public
    procedure AddOrSetValue(const Key: TKey; const Value: TValue);
  end;

  TStack = class
  private
    FItems: Classes.TStack;
    FNext: TStack;
  public
    procedure Clear;
    procedure Drop; // expect WARN19 Drop
  end;

  TStrings = class // expect REDU1 TStrings
  public
    procedure Reset; // expect REDU1 Reset
  end;

  TForm = class // expect REDU1 TForm
  public
    procedure Show; // expect REDU1 Show
  end;

  TRect = record // expect REDU1 TRect
    procedure Inflate; // expect REDU1 Inflate
  end;

  TOwner = class
  public type
    TNested = class
    public
      procedure Visit;
    end;
  end;

  TWorker = class
  private
    FInner: Found.TWorker;
    FPart: Found.TOwner.TNested;
  public
    procedure Run;
  end;

function Format(const Text: string; const Args: array of const): string; // expect REDU1 Format
begin
  Result := Text;
  if Length(Args) > 0 then
    Result := '';
end;

procedure TDictionary<TKey, TValue>.AddOrSetValue(const Key: TKey; const Value: TValue);
begin
  FItems.AddOrSetValue(Key, Value);
end;

procedure TStack.Clear;
begin
  FItems.Clear;
end;

procedure TStack.Drop;
begin
  // The program's own type: a recursion.
  if FNext <> nil then
    FNext.Drop;
end;

procedure TStrings.Reset;
begin
end;

procedure TForm.Show;
begin
end;

procedure TRect.Inflate;
begin
end;

procedure TOwner.TNested.Visit;
begin
end;

procedure TWorker.Run;
begin
  // Found's methods, as before.
  FInner.Run;
  FPart.Visit;
end;

var
  D: TDictionary<Integer, string>;
  S: TStack;
  L: System.Classes.TStrings;
  F: Forms.TForm;
  R: WinTypes.TRect;
  N: Main.TOwner.TNested;
  O: TObject;
  W: TWorker;
begin
  D := TDictionary<Integer, string>.Create;
  D.AddOrSetValue(1, 'one');
  S := TStack.Create;
  S.Clear;
  S.Drop;
  L := nil;
  L.Reset;
  F := nil;
  F.Show;
  R.Inflate;
  N := TOwner.TNested.Create;
  N.Visit;
  O := Classes.TStrings.Create;
  Classes.TStrings(O).Reset;
  Writeln(SysUtils.Format('%d', [1]));
  W := TWorker.Create;
  W.Run;
end.
