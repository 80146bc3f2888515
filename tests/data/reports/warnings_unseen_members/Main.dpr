program Main;
// SysUtils is not found: E.Message, inherited from its Exception, may be
// of any type, so N.AddNotes(N, 'error', E.Message) still calls the
// overload of three parameters, whose N is a value parameter.

uses
  SysUtils;

type
  EOwnError = class(Exception);

  TNotes = class
  public
    procedure AddNotes(N: TNotes; const Kind, Text: string); overload;
    procedure AddNotes(const Text: string); overload;
  end;

procedure TNotes.AddNotes(N: TNotes; const Kind, Text: string);
begin
  if N = Self then
    WriteLn(Kind, ': ', Text);
end;

procedure TNotes.AddNotes(const Text: string);
begin
  WriteLn(Text);
end;

procedure Report(N: TNotes; Code: Integer);
begin
  try
    if Code <> 0 then
      raise EOwnError.Create('failed');
  except
    on E: EOwnError do
      N.AddNotes(N, 'error', E.Message);
  end;
end;

procedure Release(N: TNotes; E: EOwnError);  // expect WARN12 N
begin
  N.AddNotes(E.Message);
  FreeAndNil(N);
end;

var
  Notes: TNotes;
  Error: EOwnError;

begin
  Notes := TNotes.Create;
  Report(Notes, 1);
  Error := EOwnError.Create('gone');
  Release(Notes, Error);
  Error.Free;
end.
