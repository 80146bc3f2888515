unit Gen;

interface

uses
  Rtti, Help, Far;

type
  TFilter<T: TRttiMember> = class
    function Test(const member: T): Boolean;
  end;

  IShape = interface
    function Area: Integer;
  end;

  TShapes<S: IShape> = class
    function Total(const s: S): Integer;
  end;

  TPairHelper = class helper for TPair
    function Extra: Integer;
  end;

  TBoth<A, B: TPair> = class
    function Sum(const x: A; const y: B): Integer;
  end;

  TTools = class
    class function Pick<M: TPair>(const m: M): Integer;
  end;

implementation

function TFilter<T>.Test(const member: T): Boolean;
begin
  Result := member.IsCtor;
end;

function TShapes<S>.Total(const s: S): Integer;
begin
  Result := s.Area;
end;

function TPairHelper.Extra: Integer;
begin
  Result := 4;
end;

function TBoth<A, B>.Sum(const x: A; const y: B): Integer;
begin
  Result := x.First + y.Second + x.Extra;
end;

class function TTools.Pick<M>(const m: M): Integer;

  function Inner: Integer;
  begin
    Result := m.First;
  end;

begin
  Result := Inner;
end;

end.
