unit U2;

interface

uses
  U1;

type
  TBox<T> = record  // expect IDEN1
  end;
  TBox<T1, T2> = record  // expect IDEN1
  end;

var
  GlobalA: string;  // expect IDEN1, IDEN2, DUPI1, DUPI2
  Hidden: Integer;  { expect IDEN1 }  // CVXOFF IDEN2

implementation

end.
