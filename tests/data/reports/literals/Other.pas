unit Other;

interface

var
  FileName: string; // expect SIMI1 FileName
  FileNames: string; // expect SIMI1 FileNames

implementation

end.
