unit MyUnit;
interface
uses Other;
implementation
uses Third;
end.
