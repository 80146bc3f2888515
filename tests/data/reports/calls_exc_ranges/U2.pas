unit U2;

interface
procedure Adjacent;
procedure Gap;
procedure Nested;
implementation
uses SysUtils;

procedure Adjacent;
var S: string;
begin
  try
    S := '1';
  except
    on E: EConvertError do S := '';
  end;
  // only a comment between the two statements

  try
    S := '2';
  except
    on E: EAbort do S := '';
  end;
end;

procedure Gap;
var S: string;
begin
  try
    S := '1';
  except
    on E: EConvertError do S := '';
  end;
  S := S + '0';
  try
    S := '2';
  except
    on E: EAbort do S := '';
  end;
end;

procedure Nested;
var S: string;
begin
  try
    try
      S := '1';
    except
      on E: EConvertError do S := '';
    end;
    S := S + '2';
  except
    on E: EAbort do S := '';
  end;
end;

end.
