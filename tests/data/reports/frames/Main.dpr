program Main;
// A frame's handlers wired in its form file keep the parameter list of their
// events, as a form's do. The VCL units are not found: TFrame and TForm are
// known by name only.

uses
  Forms,
  HostForm in 'HostForm.pas' {Host},
  ListFrame in 'ListFrame.pas' {FrameList: TFrame};

begin
  Application.CreateForm(THost, Host);
end.
