(* A unit after comments *) // and a directive.
{$mode delphi}
unit plain_unit;

interface

implementation

end.
