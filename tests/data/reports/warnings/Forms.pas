unit Forms;
// Stand-ins for the VCL classes the form units name.

interface

type
  TComponent = class
  end;
  TControl = class(TComponent)
  end;
  TButton = class(TControl)
  end;
  TDataSource = class(TComponent)
  end;
  TGrid = class(TControl)
  end;
  TForm = class(TControl)
  end;
  TDataModule = class(TComponent)
  end;

implementation

end.
