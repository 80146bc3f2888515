unit Lists;

interface

type
  TStringList = class
  public
    Items: TStringList;  // expect PREF Items
  end;
  TMyList = class(TStringList)
  end;
  TOther = class
  end;

implementation

end.
