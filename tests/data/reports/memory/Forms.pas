unit Forms;
// Stand-ins for the VCL classes the form unit names.

interface

type
  TCloseAction = (caNone, caHide, caFree, caMinimize);
  TComponent = class
  end;
  TForm = class(TComponent)
    procedure Release;
    function ShowModal: Integer;
  end;

implementation

procedure TForm.Release;
begin
end;

function TForm.ShowModal: Integer;
begin
  Result := 0;
end;

end.
