unit Found;

interface

type
  TWorker = class
  public
    procedure Run;
  end;

  TOwner = class
  public type
    TNested = class
    public
      procedure Visit;
    end;
  end;

implementation

procedure TWorker.Run;
begin
end;

procedure TOwner.TNested.Visit;
begin
end;

end.
