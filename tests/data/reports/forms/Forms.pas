unit Forms;
// Stand-ins for the VCL classes the form units name.

interface

type
  TObject = class
  end;
  TComponent = class(TObject)
  end;
  TControl = class(TComponent)
  end;
  TWinControl = class(TControl)
  end;
  TGraphicControl = class(TControl)
  end;
  TCustomPanel = class(TWinControl)
  end;
  TPanel = class(TCustomPanel)
  end;
  TCustomEdit = class(TWinControl)
  end;
  TEdit = class(TCustomEdit)
  end;
  TButtonControl = class(TWinControl)
  end;
  TButton = class(TButtonControl)
  end;
  TCustomCheckBox = class(TButtonControl)
  end;
  TCheckBox = class(TCustomCheckBox)
  end;
  TCustomLabel = class(TGraphicControl)
  end;
  TLabel = class(TCustomLabel)
  end;
  TBevel = class(TGraphicControl)
  end;
  TMenu = class(TComponent)
  end;
  TMainMenu = class(TMenu)
  end;
  TMenuItem = class(TComponent)
  end;
  TDataSet = class(TComponent)
  end;
  TForm = class(TWinControl)
  end;
  TFrame = class(TWinControl)
  end;
  TDataModule = class(TComponent)
  end;

implementation

end.
