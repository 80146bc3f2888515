unit Forms;
// Stand-ins for the VCL classes the form units name.

interface

type
  TComponent = class
  end;
  TControl = class(TComponent)
  end;
  TForm = class(TControl)
  end;
  TApplication = class
    procedure Run;
  end;

var
  Application: TApplication;

implementation

procedure TApplication.Run;
begin
end;

end.
