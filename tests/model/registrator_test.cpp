// References get the kinds of their use: read, set, argument kinds by the
// formal parameter, API output buffers; units are noted as used.
#include <string>

#include "model/ref_registrator.h"
#include "model_fixture.h"

namespace model::testing {
namespace {

// The kinds of a reference as a short text, e.g. "22 24 33".
std::string Kinds(const TAbsElement* e, int index) {
  std::string s;
  // Call this just for an element that has references: GetReferences() gives null for one without,
  // as the function result test below shows.
  const TCodeReference& r = e->GetReferences()->GetReference(index);
  // The bound is included and the kinds are tested in rising order, so the text does not depend on
  // the order in which they were added.
  for (int k = 0; k <= source::kMaxReferenceKind; ++k)
    if (r.Kinds.Has(k)) s += (s.empty() ? "" : " ") + std::to_string(k);
  return s;
}

// Fixture with a registrator working for module 2, which lists units 1 and 3 in its interface and
// unit 4 in its implementation.
class ModelRegistratorTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // The position in these lists is the index into the usage arrays, so unit 3 is looked up as
    // InterfaceUsage[1] and unit 4 as ImplementationUsage[0].
    usage_.InterfaceUnits = {1, 3};
    usage_.ImplementationUnits = {4};
    context_.SetModuleIndex(2);
  }
  // Links both ways: the parameter knows its routine and the routine lists the parameter. The
  // order of calls fixes the parameter positions.
  TPascalParameter* Param(TAbsSubprog* routine, int kind) {
    TPascalParameter* p = CreateParamFromPool("p", At(3, 1), 22, kind);
    p->SetEnclosing(routine);
    routine->AddParam(p);
    return p;
  }
  TModuleUsage usage_;
  TCodeStructures structures_;
  TOverloadCallsStack overloads_;
  TParserContext context_;
  // Takes references and pointers to the members above, so it has to stay below them: members are
  // constructed in the order of declaration and destroyed in reverse.
  TRefRegistrator reg_{context_, &usage_, &structures_, true, 2, &overloads_, nullptr};
};

TEST_F(ModelRegistratorTest, ReadSetAndArgumentKinds) {
  TPascalVariable* v = CreateVarFromPool("Total", At(2, 3), 21);
  TPascalProcedure* routine = CreateProcFromPool("Change", At(3, 1), 20);
  reg_.RegisterRead(At(2, 10), v, {}, nullptr, "Total");
  reg_.RegisterWrite(At(2, 11), v, {}, "Total");
  struct Case {
    int param_kind;
    const char* kinds;
  };
  const Case kCases[] = {
      {43, "22 24 33"},  // var: read and set
      {44, "22 24 33"},  // untyped var
      {45, "20 24"},     // out: set only
      {41, "6 22"},      // const: read only
      {42, "6 22"},
      {40, "22 32"},     // value
  };
  // Each call adds one reference to v. Behind the read and the write above, row i of the table
  // lands at index 2 + i, and the argument without a formal parameter at 8.
  for (const auto& c : kCases) reg_.RegisterArgument(At(2, 12), v, 0, "Total", Param(routine, c.param_kind));
  reg_.RegisterArgument(At(2, 13), v, 0, "Total", nullptr);  // no formal parameter known

  ASSERT_EQ(2 + 6 + 1, v->GetReferenceCount());
  EXPECT_EQ("22", Kinds(v, 0));
  EXPECT_EQ("24", Kinds(v, 1));
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(kCases[i].param_kind);
    EXPECT_EQ(kCases[i].kinds, Kinds(v, 2 + i));
  }
  EXPECT_EQ("31", Kinds(v, 8));
  // Reads are the references with 22: the plain read, two var, two const and one value argument,
  // six in all. Sets are those with 24: the write, two var and the out argument, four in all. The
  // 31 counts as neither.
  EXPECT_EQ(6, v->CountReadReferences());
  EXPECT_EQ(4, v->CountSetReferences());
  EXPECT_EQ(1, v->CountUnknownArgumentReferences());
  EXPECT_TRUE(v->HasOutArgumentReference());
}

TEST_F(ModelRegistratorTest, ApiOutputBufferIsAnOutArgument) {
  TPascalVariable* buffer = CreateVarFromPool("Buf", At(2, 3), 22);
  TPascalFunction* api = CreateFuncFromPool("GetModuleFileNameW", kSystem, 19);
  // Fills position 0, so that lp is the second parameter and fits the argument index 1 passed
  // below.
  Param(api, 40);
  TPascalParameter* lp = Param(api, 40);
  reg_.RegisterArgument(At(2, 20), buffer, 1, "Buf", lp);
  // A value parameter alone gives "22 32", as in the table of the test above; the added 20 marks
  // the output buffer.
  EXPECT_EQ("20 22 32", Kinds(buffer, 0));
  EXPECT_NE(nullptr, FindBufferFunc("getwindowtexta"));
  EXPECT_EQ(nullptr, FindBufferFunc("Beep"));
}

// The buffer routines are found by name in any letter case, with an "A" or
// "W" suffix or without; a name one letter off in length, in its first
// letter or in its suffix is none of them.
TEST(BufferFuncs, FoundByNameWithOrWithoutTheCharacterSetSuffix) {
  const struct {
    const char* name;
    const char* found;  // nullptr: none
  } kCases[] = {
      {"recv", "recv"},         {"RECVA", "recv"},          {"recvw", "recv"},
      {"recvx", nullptr},       {"rec", nullptr},           {"recvAW", nullptr},
      {"ReadFile", "ReadFile"}, {"readfilew", "ReadFile"},  {"ReadFiles", nullptr},
      {"LoadString", "LoadString"}, {"LoadStringA", "LoadString"}, {"XoadString", nullptr},
      {"GetSystemWindowsDirectoryW", "GetSystemWindowsDirectory"},
      {"GetSystemWindowsDirectoryWW", nullptr},
      {"WideCharToMultiByte", "WideCharToMultiByte"},
      {"", nullptr},            {"A", nullptr},             {"\xc3\x84rger", nullptr},
      {"_recv", nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const TBufferFunc* f = FindBufferFunc(c.name);
    if (!c.found) {
      EXPECT_EQ(nullptr, f);
      continue;
    }
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(c.found, f->Name);
  }
  // Every routine of the table is found by its own name.
  for (const TBufferFunc& f : InitializeBufferFuncs()) EXPECT_EQ(&f, FindBufferFunc(f.Name)) << f.Name;
}

TEST_F(ModelRegistratorTest, ClassReferenceReadAndFunctionResultWrite) {
  TPascalType* meta = CreateTypeFromPool("TClass", kSystem, 19, 7);
  TPascalVariable* cls = CreateVarFromPool("C", At(2, 1), 22);
  cls->SetTypeElement(meta);
  TPascalStrucFunction* create = CreateStrucFuncFromPool("Make", At(3, 1), 20, true, 27);
  // The variable passed as qualifier has a type created with 7, and the read is expected to carry
  // 5 beside the usual 22.
  reg_.RegisterRead(At(2, 5), create, {}, cls, "Make");
  EXPECT_EQ("5 22", Kinds(create, 0));

  TPascalFunction* f = CreateFuncFromPool("Compute", At(2, 30), 21);
  reg_.RegisterWrite(At(2, 31), f, {}, "Compute");
  // The write is booked on the result element, and the function itself does not even get a
  // reference list.
  EXPECT_EQ(nullptr, f->GetReferences());
  EXPECT_EQ("24", Kinds(f->GetResultElement(), 0));
}

TEST_F(ModelRegistratorTest, OverloadedRoutineIsDeferred) {
  TPascalProcedure* p = CreateProcFromPool("Show", At(3, 1), 20);
  p->AddDirective(Code(TElementDirective::kOverload));
  // Returns -1 because no reference is made yet; the routine waits on top of the overload stack
  // instead.
  EXPECT_EQ(-1, reg_.RegisterRead(At(2, 5), p, {}, nullptr, "Show"));
  EXPECT_EQ(nullptr, p->GetReferences());
  ASSERT_EQ(1, overloads_.GetCount());
  EXPECT_EQ(p, overloads_.Top()->Subprog);
}

TEST_F(ModelRegistratorTest, ModuleUseAndLetterCase) {
  TPascalVariable* in_unit3 = CreateVarFromPool("Shared", At(3, 1), 20);
  TPascalVariable* in_unit4 = CreateVarFromPool("Other", At(4, 1), 20);
  context_.SetSection(TModuleSection::kImplementation);
  reg_.RegisterRead(At(2, 50), in_unit3, {}, nullptr, "SHARED");
  reg_.RegisterRead(At(2, 51), in_unit4, {}, nullptr, "Other");
  ASSERT_EQ(2u, usage_.InterfaceUsage.size());
  // 0 means not used, 2 used from the implementation and 1 used from the interface. The later read
  // in the interface section turns the 2 of unit 3 into 1.
  EXPECT_EQ(0, usage_.InterfaceUsage[0]);
  EXPECT_EQ(2, usage_.InterfaceUsage[1]);  // interface-listed unit used from the implementation only
  EXPECT_EQ(2, usage_.ImplementationUsage[0]);
  context_.SetSection(TModuleSection::kInterface);
  reg_.RegisterRead(At(2, 5), in_unit3, {}, nullptr, "Shared");
  EXPECT_EQ(1, usage_.InterfaceUsage[1]);

  // The read as "SHARED" differs from the declared name in letter case and is recorded; the reads
  // as "Shared" and "Other" match and add nothing.
  ASSERT_EQ(1, structures_.BadCaseElements.GetCount());
  const auto& entry = structures_.BadCaseElements.GetEntry(0);
  EXPECT_EQ(in_unit3, entry.Element);
  ASSERT_EQ(1u, entry.Locations.size());
  EXPECT_EQ("SHARED", entry.Locations[0].Text);
}

TEST_F(ModelRegistratorTest, ParamKindsMapToReferenceKinds) {
  // Gives just the argument's own kind: 43 maps to 33, while registering such an argument also
  // stores 22 and 24. The values 0 and 47 fall back to 31, the kind of an argument without a known
  // parameter.
  const int kExpected[][2] = {{40, 32}, {41, 6}, {42, 6}, {43, 33}, {44, 33}, {45, 20}, {46, 20}, {0, 31}, {47, 31}};
  for (const auto& c : kExpected) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(c[1], ParamTypeToKind(c[0]));
  }
}

}  // namespace
}  // namespace model::testing
