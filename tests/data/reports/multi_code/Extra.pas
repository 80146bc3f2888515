unit Extra;
// Only project B uses this unit: its identifiers are not merged.

interface

uses
  Shared;

type
  TExtra = class(TBase)
  public
    procedure Go; override;
  end;

implementation

procedure TExtra.Go;
begin
end;

end.
