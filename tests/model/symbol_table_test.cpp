// The symbol table against a plain array of every name id: writes, local
// scopes and resets over names that lie far apart (the table keeps its slots
// in pages) must read back exactly as the plain array does.
#include <random>
#include <vector>

#include "foundation/dynamic_arrays.h"
#include "model/symbol_table.h"
#include "model_fixture.h"

namespace model::testing {
namespace {

// The table as one slot per name id with a local count each and an undo log.
class TPlainTable {
 public:
  explicit TPlainTable(std::size_t ids) : slots_(ids), locals_(ids) {}
  void Reset(const foundation::TDynPointerArray<TAbsElement>& predefined) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      slots_[i] = AsBase(predefined.GetItem(static_cast<int>(i)));
      locals_[i] = 0;
    }
    undo_.clear();
  }
  void Put(TAbsBaseElement* e) { slots_[Id(e)] = e; }
  void PutUnlessOwn(TAbsBaseElement* e, int own_module) {
    TAbsBaseElement* old = slots_[Id(e)];
    if (!(old && old->IsDeclaredInProject() && old->GetModuleIndex() == own_module)) slots_[Id(e)] = e;
  }
  void PutLocal(TAbsBaseElement* e) {
    undo_.push_back({Id(e), slots_[Id(e)]});
    slots_[Id(e)] = e;
    ++locals_[Id(e)];
  }
  void RestoreTo(std::size_t mark) {
    for (; undo_.size() > mark; undo_.pop_back()) {
      slots_[undo_.back().first] = undo_.back().second;
      --locals_[undo_.back().first];
    }
  }
  std::size_t Mark() const { return undo_.size(); }
  TAbsBaseElement* Find(std::size_t id) const { return slots_[id]; }
  bool IsLocal(std::size_t id) const { return locals_[id] > 0; }

 private:
  static std::size_t Id(const TAbsBaseElement* e) { return static_cast<std::size_t>(e->GetNameId()); }
  std::vector<TAbsBaseElement*> slots_;
  std::vector<int> locals_;
  std::vector<std::pair<std::size_t, TAbsBaseElement*>> undo_;
};

class ModelSymbolTableTest : public ModelTest {};

TEST_F(ModelSymbolTableTest, ReadsAsOneSlotPerNameThroughWritesScopesAndResets) {
  // Names spread over several pages, the predefined ones among them, and a
  // second declaration of each name in another module.
  foundation::TDynPointerArray<TAbsElement> predefined(64, false, 64);
  std::vector<TAbsBaseElement*> elements;
  int max_id = 0;
  for (int k = 0; k < 1500; ++k) {
    const std::string name = "n" + std::to_string(k);
    if (k % 3 == 0) {
      TAbsBaseElement* p = CreateVarFromPool(name, kSystem, 19);
      p->SetPredefined(true);
      predefined.SetItem(p->GetNameId(), p);
    }
    for (int module : {2, 3}) elements.push_back(CreateVarFromPool(name, At(module, k), 20));
    max_id = std::max(max_id, elements.back()->GetNameId());
  }
  ASSERT_GT(max_id, 1024);  // more than two pages
  const std::size_t ids = static_cast<std::size_t>(max_id) + 1;

  for (unsigned seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    TSymbolTable table;
    TPlainTable plain(ids);
    table.ResetToPredefined(predefined);
    plain.Reset(predefined);
    std::vector<std::size_t> marks;
    for (int step = 0; step < 4000; ++step) {
      TAbsBaseElement* e = elements[random() % elements.size()];
      switch (random() % 16) {
        case 0: case 1: case 2: case 3: table.Put(e); plain.Put(e); break;
        case 4: case 5: case 6: table.PutUnlessOwn(e, 2); plain.PutUnlessOwn(e, 2); break;
        case 7: case 8: case 9: case 10: table.PutLocal(e); plain.PutLocal(e); break;
        case 11: ASSERT_EQ(plain.Mark(), table.Mark()); marks.push_back(table.Mark()); break;
        case 12: case 13:
          if (!marks.empty()) {
            table.RestoreTo(marks.back());
            plain.RestoreTo(marks.back());
            marks.pop_back();
          }
          break;
        case 14:
          if (random() % 50 == 0) {
            table.ResetToPredefined(predefined);
            plain.Reset(predefined);
            marks.clear();
          }
          break;
        default: break;
      }
      if (step % 500 != 499) continue;
      for (std::size_t id = 0; id < ids; ++id) {
        ASSERT_EQ(plain.Find(id), table.Find(static_cast<int>(id))) << "name id " << id;
        ASSERT_EQ(plain.IsLocal(id), table.IsLocal(static_cast<int>(id))) << "name id " << id;
      }
    }
  }
}

TEST_F(ModelSymbolTableTest, NamesOutsideEveryPageAndAClearedTableFindNothing) {
  foundation::TDynPointerArray<TAbsElement> predefined(64, false, 64);
  TAbsBaseElement* p = CreateVarFromPool("Low", kSystem, 19);
  predefined.SetItem(p->GetNameId(), p);
  TAbsBaseElement* far = CreateVarFromPool("Far", At(2, 1), 20);
  TSymbolTable table;
  EXPECT_EQ(nullptr, table.Find(p->GetNameId()));  // never reset: no predefined array
  table.ResetToPredefined(predefined);
  EXPECT_EQ(p, table.Find(p->GetNameId()));
  for (int id : {-1, far->GetNameId(), 1 << 20}) {
    EXPECT_EQ(nullptr, table.Find(id)) << id;
    EXPECT_FALSE(table.IsLocal(id)) << id;
  }
  table.PutLocal(far);
  EXPECT_EQ(far, table.Find(far->GetNameId()));
  EXPECT_TRUE(table.IsLocal(far->GetNameId()));
  table.Clear();
  EXPECT_EQ(nullptr, table.Find(p->GetNameId()));
  EXPECT_EQ(nullptr, table.Find(far->GetNameId()));
  EXPECT_FALSE(table.IsLocal(far->GetNameId()));
}

// A table that has no predefined array (never reset, or cleared) still
// takes writes, into pages that start empty.
TEST_F(ModelSymbolTableTest, WritesWithoutAPredefinedArrayMakeEmptyPages) {
  TAbsBaseElement* low = CreateVarFromPool("Low", At(1, 1), 19);
  TAbsBaseElement* other = CreateVarFromPool("Other", At(1, 2), 19);
  for (bool cleared : {false, true}) {
    SCOPED_TRACE(cleared ? "cleared" : "never reset");
    TSymbolTable table;
    if (cleared) table.Clear();
    table.Put(low);
    EXPECT_EQ(low, table.Find(low->GetNameId()));
    EXPECT_EQ(nullptr, table.Find(other->GetNameId()));
    table.PutLocal(other);
    EXPECT_EQ(other, table.Find(other->GetNameId()));
  }
}

}  // namespace
}  // namespace model::testing
