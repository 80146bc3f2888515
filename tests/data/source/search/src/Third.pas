unit Third;
interface
implementation
end.
