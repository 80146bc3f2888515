unit Helpers;

interface

uses
  Geometry;

type
  TPolygon = TArray<TPointF>;

  TPointFHelper = record helper for TPointF
    function Length: Single;
    function Unused: Single;           // expect REDU1 Unused
  end;

  TSizeFHelper = record helper for TSizeF
    function Area: Single;
  end;

implementation

function TPointFHelper.Length: Single;
begin
  Result := 1;
end;

function TPointFHelper.Unused: Single;
begin
  Result := 0;
end;

function TSizeFHelper.Area: Single;
begin
  Result := 2;
end;

end.
