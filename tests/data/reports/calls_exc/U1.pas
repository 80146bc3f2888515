unit U1;

interface
procedure Work;
procedure Guarded;
implementation
procedure Work;
var S: string;
begin
  try
    S := '1';
    S := S + '2';
  except
    on E: EConvertError do raise;
  end;
end;

procedure Empty;
begin
end;

procedure Mixed;
var S: string;
begin
  S := '0';
  try
    S := '1';
  except
    on E: EConvertError do S := S;
    on E: EAbort do S := S;
  end;
  if S = '' then
    raise Exception.Create('a;b < c');
end;

procedure Guarded;
begin
  try
    Mixed;
  finally
    Empty;
  end;
end;

end.
