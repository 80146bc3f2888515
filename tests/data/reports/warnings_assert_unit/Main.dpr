program Main;
// TestFramework is not found: Assert followed by "." is a name of that
// unit (System's Assert procedure has no members), so what its calls are
// given is read, as for any routine the run does not know.

uses
  TestFramework;

procedure CheckStatus(const Client: IHTTPClient);
var
  Resp: IHTTPResponse;
  Unread: IHTTPResponse;   // expect WARN6 Unread
begin
  Resp := Client.Get('/missing');
  Unread := Client.Get('/other');
  Assert.AreEqual(416, Resp.StatusCode, 'status');
end;

begin
  CheckStatus(nil);
end.
