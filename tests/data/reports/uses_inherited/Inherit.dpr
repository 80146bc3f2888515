program Inherit;
// A form inheriting another form: its form file holds the ancestor's
// components, so the units that declare them are needed by the inherited
// form alone.

uses
  Forms,
  BaseForm,
  DerivedForm;

begin
  Application.Run;
end.
