unit Forms;
// Stand-ins for the VCL classes that event handlers belong to.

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
