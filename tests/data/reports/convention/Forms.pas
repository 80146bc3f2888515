unit Forms;
// Stand-ins for the VCL classes the form unit names.

interface

type
  TComponent = class
  end;
  TControl = class(TComponent)
  end;
  TButton = class(TControl)
  end;
  TForm = class(TControl)
  end;

implementation

end.
