/*
 * Simulates an IDE in memory and logs the calls made on it. Opening a known file builds a module
 * that owns one editor per file, and an editor owns its view, which in turn owns its block; these
 * objects hold a reference back to the FakeIde and write to its log. Showing an editor makes it
 * and its module current, which opening alone does not do. Wizards belong to the IDE but timers
 * belong to whoever created them, so a timer reports its own destruction and has to go before the
 * IDE does.
 */
#include "tests/ideplugin/fake_ide.h"

#include <algorithm>
#include <thread>

namespace ideplugin_test {

using namespace ideplugin;

namespace {

std::string Describe(EditPos pos) { return std::to_string(pos.col) + " " + std::to_string(pos.line); }
std::string Describe(bool b) { return b ? "true" : "false"; }

// "/p/Main.pas" gives "/p/Main". A dot before the last slash belongs to a folder, so "/p.d/Main"
// comes back unchanged.
std::string StemOf(const std::string& file_name) {
  const std::size_t slash = file_name.rfind('/');
  const std::size_t dot = file_name.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file_name;
  return file_name.substr(0, dot);
}

}  // namespace

// A block has no position of its own: it reads the view's cursor when called. With the cursor
// moved to column 9 between BeginBlock and EndBlock, EndingColumn gives 9, and later cursor moves
// no longer change that.
class FakeBlock : public IEditBlock {
 public:
  FakeBlock(FakeIde& ide, const EditPos& cursor) : ide_(ide), cursor_(cursor) {}
  void SetVisible(bool visible) override { ide_.Record("Block.SetVisible " + Describe(visible)); }
  void BeginBlock() override { ide_.Record("Block.BeginBlock " + Describe(cursor_)); }
  void EndBlock() override {
    end_ = cursor_;
    ide_.Record("Block.EndBlock " + Describe(cursor_));
  }
  int EndingColumn() const override {
    ide_.Record("Block.EndingColumn -> " + std::to_string(end_.col));
    return end_.col;
  }

 private:
  FakeIde& ide_;
  const EditPos& cursor_;  // the view's cursor
  EditPos end_;
};

class FakeEditView : public IEditView, public IModuleEditView {
 public:
  // The block keeps a reference to cursor_, so a view must stay at its address; it does, as a
  // member of an editor held by unique_ptr.
  FakeEditView(FakeIde& ide, std::string file_name) : ide_(ide), file_name_(std::move(file_name)), block_(ide, cursor_) {}
  int ViewRows() const override {
    ide_.Record("ViewRows -> " + std::to_string(ide_.view_rows()));
    return ide_.view_rows();
  }
  int RightColumn() const override {
    ide_.Record("RightColumn -> " + std::to_string(ide_.right_column()));
    return ide_.right_column();
  }
  void SetTopPos(EditPos top) override { ide_.Record("SetTopPos " + Describe(top)); }
  EditPos ConvertPos(CharPos pos) const override {
    const EditPos result{pos.char_index + 1, pos.line};
    ide_.Record("ConvertPos " + std::to_string(pos.char_index) + " " + std::to_string(pos.line) + " -> " +
                Describe(result));
    return result;
  }
  EditPos CursorPos() const override {
    ide_.Record("CursorPos -> " + Describe(cursor_));
    return cursor_;
  }
  void SetCursorPos(EditPos pos) override {
    cursor_ = pos;
    ide_.Record("SetCursorPos " + Describe(pos));
  }
  IEditBlock* Block() override {
    ide_.Record("Block");
    return &block_;
  }
  void Paint() override { ide_.Record("Paint " + file_name_); }
  IModuleEditView* QueryModuleEditView() override {
    ide_.Record("QueryModuleEditView " + file_name_);
    return this;
  }
  void Activate() override { ide_.Record("Activate " + file_name_); }

 private:
  FakeIde& ide_;
  std::string file_name_;
  EditPos cursor_;
  FakeBlock block_;
};

// The editor of one module file; a source editor unless it edits a form.
class FakeFileEditor : public ISourceEditor {
 public:
  FakeFileEditor(FakeIde& ide, FakeModule& module, std::string file_name, bool is_form);
  std::string FileName() const override {
    ide_.Record("FileName -> " + file_name_);
    return file_name_;
  }
  void Show() override;
  ISourceEditor* QuerySourceEditor() override {
    ide_.Record("QuerySourceEditor " + file_name_ + " -> " + Describe(!form_));
    return form_ ? nullptr : this;
  }
  IFormEditor* QueryFormEditor() override {
    ide_.Record("QueryFormEditor " + file_name_ + " -> " + Describe(form_ != nullptr));
    return form_.get();
  }
  int EditViewCount() const override {
    ide_.Record("EditViewCount " + file_name_ + " -> 1");
    return 1;
  }
  IEditView* EditView(int index) override {
    ide_.Record("EditView " + file_name_ + " " + std::to_string(index));
    return index == 0 ? &view_ : nullptr;
  }
  const std::string& name() const { return file_name_; }

 private:
  // The form side of a form file. It forwards to the owning editor, so calls through either
  // interface leave the same log lines and Show makes the same editor current.
  class Form : public IFormEditor {
   public:
    explicit Form(FakeFileEditor& owner) : owner_(owner) {}
    std::string FileName() const override { return owner_.FileName(); }
    void Show() override { owner_.Show(); }
    ISourceEditor* QuerySourceEditor() override { return owner_.QuerySourceEditor(); }
    IFormEditor* QueryFormEditor() override { return owner_.QueryFormEditor(); }

   private:
    FakeFileEditor& owner_;
  };

  FakeIde& ide_;
  // Passed to the IDE by Show, so that the current module changes together with the current
  // editor.
  FakeModule& module_;
  std::string file_name_;
  FakeEditView view_;
  std::unique_ptr<Form> form_;  // set for a form file
};

class FakeModule : public IModule {
 public:
  FakeModule(FakeIde& ide, std::string stem) : ide_(ide), stem_(std::move(stem)) {}
  int ModuleFileCount() const override {
    ide_.Record("ModuleFileCount " + stem_ + " -> " + std::to_string(editors_.size()));
    return static_cast<int>(editors_.size());
  }
  IModuleFileEditor* ModuleFileEditor(int index) override {
    ide_.Record("ModuleFileEditor " + stem_ + " " + std::to_string(index));
    return index >= 0 && index < static_cast<int>(editors_.size()) ? editors_[index].get() : nullptr;
  }
  void AddEditor(const std::string& file_name, bool is_form) {
    editors_.push_back(std::make_unique<FakeFileEditor>(ide_, *this, file_name, is_form));
  }
  bool Has(const std::string& file_name) const {
    return std::any_of(editors_.begin(), editors_.end(), [&](const auto& e) { return e->name() == file_name; });
  }
  const std::string& stem() const { return stem_; }

 private:
  FakeIde& ide_;
  std::string stem_;
  std::vector<std::unique_ptr<FakeFileEditor>> editors_;
};

// The view's name is copied from the member, since the parameter has been moved from by then. This
// relies on file_name_ being declared before view_.
FakeFileEditor::FakeFileEditor(FakeIde& ide, FakeModule& module, std::string file_name, bool is_form)
    : ide_(ide), module_(module), file_name_(std::move(file_name)), view_(ide, file_name_) {
  if (is_form) form_ = std::make_unique<Form>(*this);
}

void FakeFileEditor::Show() {
  ide_.Record("Show " + file_name_);
  ide_.MadeCurrent(&module_, this);
}

class FakeTimer : public ITimer {
 public:
  // next_due_ is computed from interval_, which must therefore stay declared before it.
  FakeTimer(FakeIde& ide, int interval_ms, std::function<void()> on_tick)
      : ide_(ide), interval_(interval_ms), on_tick_(std::move(on_tick)),
        next_due_(std::chrono::steady_clock::now() + interval_) {}
  ~FakeTimer() override { ide_.TimerGone(this); }
  // The next due time counts from the previous one, not from now, so a late callback does not
  // shift the schedule: a 100 ms timer fired at 130 is due again at 200.
  void Fire() {
    next_due_ += interval_;
    on_tick_();
  }
  std::chrono::steady_clock::time_point next_due() const { return next_due_; }

 private:
  FakeIde& ide_;
  std::chrono::milliseconds interval_;
  std::function<void()> on_tick_;
  std::chrono::steady_clock::time_point next_due_;
};

FakeIde::FakeIde() = default;
// Wizards are destroyed here and not with the members, because a timer owned by a wizard calls
// TimerGone, which uses timers_ and log_. Both are declared after wizards_ and would be gone
// first.
FakeIde::~FakeIde() { DestroyWizards(); }

void FakeIde::AddFile(const std::string& file_name) { files_[file_name] = true; }

// The module is then open but not current; CurrentModule and CurrentBuffer change when one of its
// editors is shown.
void FakeIde::OpenAtStart(const std::string& file_name) {
  AddFile(file_name);
  recording_ = false;
  Open(file_name);
  recording_ = true;
}

void FakeIde::SetViewSize(int rows, int right_column) {
  view_rows_ = rows;
  right_column_ = right_column;
}

// No prefix here begins another, so a line is taken at most once. The trailing spaces and full
// names keep out lookups such as "Block" and "Block.EndingColumn".
std::vector<std::string> FakeIde::Actions() const {
  static const char* const kActions[] = {"OpenFile ", "Show ", "Activate ", "SetTopPos ", "SetCursorPos ",
                                         "Block.SetVisible ", "Block.BeginBlock ", "Block.EndBlock ", "Paint "};
  std::vector<std::string> actions;
  for (const std::string& line : log_)
    for (const char* a : kActions)
      if (line.starts_with(a)) actions.push_back(line);
  return actions;
}

std::vector<std::string> FakeIde::LinesStartingWith(const std::string& prefix) const {
  std::vector<std::string> lines;
  std::copy_if(log_.begin(), log_.end(), std::back_inserter(lines),
               [&](const std::string& line) { return line.starts_with(prefix); });
  return lines;
}

void FakeIde::Record(const std::string& line) {
  if (!recording_) return;
  log_.push_back(line);
  if (sink_) sink_(line);
}

IOTAWizard* FakeIde::Wizard(int index) const {
  auto it = wizards_.find(index);
  return it == wizards_.end() ? nullptr : it->second.get();
}

// Works on a copy because a callback may create a timer and so change timers_; the new timer first
// fires on the next call.
void FakeIde::FireTimers() {
  const std::vector<FakeTimer*> timers = timers_;
  for (FakeTimer* t : timers) t->Fire();
}

// Each round picks the earliest timer due by the deadline, sleeps until then and fires it. With a
// fresh 100 ms timer and a duration of 250 ms it fires at 100 and 200, then sleeps to 250 and
// returns. The list is read anew each round, so callbacks may add or remove timers. An overdue
// timer fires without a sleep, repeatedly until it has caught up.
void FakeIde::RunTimersFor(std::chrono::milliseconds duration) {
  const auto deadline = std::chrono::steady_clock::now() + duration;
  for (;;) {
    auto next = deadline;
    FakeTimer* due = nullptr;
    for (FakeTimer* t : timers_)
      if (t->next_due() <= next) {
        next = t->next_due();
        due = t;
      }
    std::this_thread::sleep_until(next);
    if (!due) return;
    due->Fire();
  }
}

void FakeIde::DestroyWizards() {
  while (!wizards_.empty()) RemoveWizard(wizards_.begin()->first);
}

void FakeIde::ProcessMessages() { Record("ProcessMessages"); }

int FakeIde::AddWizard(std::unique_ptr<IOTAWizard> wizard) {
  // Indexes count up and are not reused after a removal, so an old index cannot reach a newer
  // wizard.
  const int index = next_wizard_index_++;
  // Logged before the move below, which leaves the pointer empty.
  Record("AddWizard " + wizard->GetIDString() + " \"" + wizard->GetName() + "\" -> " + std::to_string(index));
  wizards_[index] = std::move(wizard);
  return index;
}

void FakeIde::RemoveWizard(int index) {
  Record("RemoveWizard " + std::to_string(index));
  auto it = wizards_.find(index);
  if (it == wizards_.end()) return;
  // The wizard leaves the map before its destructor runs, so calls it makes back into the IDE no
  // longer find it there.
  std::unique_ptr<IOTAWizard> wizard = std::move(it->second);
  wizards_.erase(it);
  wizard.reset();  // destroys its timer while the IDE still exists
}

IModule* FakeIde::CurrentModule() {
  Record("CurrentModule -> " + (current_module_ ? current_module_->stem() : std::string("none")));
  return current_module_;
}

IModule* FakeIde::FindModule(const std::string& file_name) {
  FakeModule* module = ModuleOf(file_name);
  Record("FindModule " + file_name + " -> " + (module ? module->stem() : std::string("none")));
  return module;
}

bool FakeIde::OpenFile(const std::string& file_name) {
  const bool opened = Open(file_name) != nullptr;
  Record("OpenFile " + file_name + " -> " + Describe(opened));
  return opened;
}

IModuleFileEditor* FakeIde::CurrentBuffer() {
  // FileName logs too, and runs while this line is being built, so "FileName -> /p/Main.pas" comes
  // before "CurrentBuffer -> /p/Main.pas" in the log.
  Record("CurrentBuffer -> " + (current_editor_ ? current_editor_->FileName() : std::string("none")));
  return current_editor_;
}

std::unique_ptr<ITimer> FakeIde::CreateTimer(int interval_ms, std::function<void()> on_tick) {
  Record("CreateTimer " + std::to_string(interval_ms));
  auto timer = std::make_unique<FakeTimer>(*this, interval_ms, std::move(on_tick));
  // A plain pointer for the firing loops; the caller owns the timer, whose destructor takes it off
  // the list again through TimerGone.
  timers_.push_back(timer.get());
  return timer;
}

void FakeIde::MadeCurrent(FakeModule* module, IModuleFileEditor* editor) {
  current_module_ = module;
  current_editor_ = editor;
}

void FakeIde::TimerGone(FakeTimer* timer) {
  Record("DestroyTimer");
  timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

// Opening a unit or its form file opens the module of both, as the IDE does.
FakeModule* FakeIde::Open(const std::string& file_name) {
  if (!files_.contains(file_name)) return nullptr;
  // An open module is reused, so opening Main.dfm after Main.pas yields the same module and the
  // editors are not made twice.
  if (FakeModule* open = ModuleOf(file_name)) return open;
  const std::string stem = StemOf(file_name);
  auto module = std::make_unique<FakeModule>(*this, stem);
  // Takes in the files of the same stem that the table knows, source first: with Main.pas and
  // Main.dfm added, opening either gives editor 0 for the source and editor 1 for the form.
  for (const char* ext : {".pas", ".dfm", ".xfm"})
    if (files_.contains(stem + ext)) module->AddEditor(stem + ext, std::string(ext) != ".pas");
  // A file with another ending gets a source editor, after those of its stem.
  if (!module->Has(file_name)) module->AddEditor(file_name, false);
  FakeModule* opened = module.get();
  modules_.push_back(std::move(module));
  return opened;
}

FakeModule* FakeIde::ModuleOf(const std::string& file_name) const {
  for (const auto& m : modules_)
    if (m->Has(file_name)) return m.get();
  return nullptr;
}

}  // namespace ideplugin_test
