program Opti;
// String value parameters that are only read, and the uses and routines
// that rule the const out.
uses
  Forms in 'Forms.pas',
  OptiForm in 'OptiForm.pas';

type
  TRec = record
    A: Integer;
  end;

  TBase = class
    procedure Run(S: string); virtual;                 // expect OPTI1 S
    procedure Later(S: string); virtual; abstract;
  end;
  TDerived = class(TBase)
    procedure Run(S: string); override;
  end;

  TTextProc = reference to procedure(S: string);

  // A routine handed on as an event or a callback keeps its type's list.
  TTextEvent = procedure(S: string) of object;
  TTextCallback = procedure(S: string);
  TSource = class
    OnText: TTextEvent;
  end;
  TSink = class
    procedure Receive(S: string);
    procedure Direct(S: string);                       // expect OPTI1 S
  end;

procedure TSink.Receive(S: string);
begin
  WriteLn(S);
end;

procedure TSink.Direct(S: string);
begin
  WriteLn(S);
end;

procedure Callback(S: string);
begin
  WriteLn(S);
end;

procedure Pointed(S: string);
begin
  WriteLn(S);
end;

type
  TMaker = class
    function Make(S: string): TTextCallback;           // expect OPTI1 S
  end;

// Called, not handed on: its result is the callback.
function TMaker.Make(S: string): TTextCallback;
begin
  WriteLn(S);
  Result := Callback;
end;

procedure Each(Proc: TTextCallback);
begin
  Proc('e');
end;

function Twice(S: string): string;                     // expect OPTI1 S
begin
  Result := S + S;
end;

procedure ChangeIt(var X: AnsiString);
begin
  X := X + '!';
end;

procedure Clear(out X: AnsiString);
begin
  X := '';
end;

procedure ReadOnly(S: AnsiString);                     // expect OPTI1 S
begin
  WriteLn(S);
end;

procedure Kinds(U: string; W: WideString; H: ShortString; N: UnicodeString);  // expect OPTI1 U, OPTI1 W, OPTI1 H, OPTI1 N
begin
  WriteLn(U, W, H, N);
end;

procedure PassedOn(S: AnsiString);                     // expect OPTI1 S
begin
  ReadOnly(S);
end;

procedure Defaulted(S: string = 'x');                  // expect OPTI1 S
begin
  WriteLn(S);
end;

procedure Assigned1(S: AnsiString);
begin
  S := S + '.';
  WriteLn(S);
end;

procedure PassedVar(S: AnsiString);
begin
  ChangeIt(S);
end;

procedure PassedOut(S: AnsiString);
begin
  Clear(S);
end;

procedure Modifiers(const C: string; var V: string; out O: string);
begin
  O := C + V;
end;

procedure NotAString(N: Integer; R: TRec);             // expect OPTI2 R
begin
  WriteLn(N, R.A);
end;

procedure Unused(S: string);
begin
end;

procedure Hidden(S: string);                           // CVXOFF OPTI1
begin
  WriteLn(S);
end;

procedure TBase.Run(S: string);
begin
  WriteLn(S);
end;

procedure TDerived.Run(S: string);
begin
  WriteLn(S);
end;

var
  Text: string;
  Show: TTextProc;
  Source: TSource;
  Sink: TSink;
  Target: TTextCallback;
begin
  Source := TSource.Create;
  Sink := TSink.Create;
  Source.OnText := Sink.Receive;
  Sink.Direct('d');
  Each(Callback);
  Target := @Pointed;
  Target := TMaker.Create.Make('m');
  Target(Twice('t'));
  ReadOnly('a');
  Kinds('u', 'w', 'h', 'n');
  PassedOn('p');
  Defaulted;
  Assigned1('s');
  PassedVar('v');
  PassedOut('o');
  Modifiers('c', Text, Text);
  NotAString(1, Default(TRec));
  Unused('');
  Hidden('h');
  TDerived.Create.Run('r');
  Show := procedure(S: string) begin WriteLn(S) end;
  Show('x');
end.
