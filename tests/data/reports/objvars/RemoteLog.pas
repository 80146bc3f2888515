unit RemoteLog;

interface

type
  IChannel = interface
    ['{6C1E3C1A-0D0B-4E55-9A39-0B6C6B0B1F03}']
    procedure Send(const S: string);
  end;

  TChannel = class(TInterfacedObject, IChannel)
  public
    procedure Send(const S: string);
  end;

procedure Attach(Channel: IChannel);

implementation

procedure TChannel.Send(const S: string);
begin
end;

procedure Attach(Channel: IChannel);
begin
  Channel.Send('attached');
end;

end.
