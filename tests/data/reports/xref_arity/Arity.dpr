program Arity;

uses
  Pairs in 'Pairs.pas',
  Other in 'Other.pas';

var
  P: TPair<Integer, string>;
  Q: TPair<Integer>;

begin
  P := TPair<Integer, string>.Create(1, 'one');
  Q := TPair<Integer>.Create(2);
  WriteLn(P.First, P.Second, Q.First, Q.Count, Kilos(2), SIZE_KB);
  P.Free;
  Q.Free;
end.
