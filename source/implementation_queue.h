// When the implementation parts of a run's modules may be parsed. Delphi
// compiles units that use each other as long as one of the two uses is in
// an implementation part: unit A's interface uses B, B's implementation uses
// A. Loaded depth first, B's implementation is met while A's interface is
// still open, and parsed then it would find none of A's names. So an
// implementation part waits until every interface it uses is complete.
//
// The module list adds each implementation part once its uses clause is
// resolved, with the modules whose interfaces are still open, and tells the
// queue of each interface it completes. Ready parts come out in the order
// they became ready (a part that waits for nothing is ready at once, so a
// run without cycles keeps the plain depth-first order). A ready part reads
// only complete interfaces and loads no module: ready parts are independent
// of each other.
#pragma once

#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

namespace source {

class TImplementationQueue {
 public:
  // The module's implementation part waits for the interfaces of the
  // modules given (a module given twice counts once); with none it is ready.
  // REQUIRES: the module is not in the queue already.
  void Add(int module, const std::vector<int>& open_interfaces);
  // The interface of the module is complete: the parts that waited for it
  // alone become ready.
  void InterfaceComplete(int module);
  // Takes the part that became ready first; nullopt when none is ready.
  std::optional<int> PopReady();
  // Parts that still wait for an interface.
  int WaitingCount() const { return static_cast<int>(open_count_.size()); }

 private:
  std::unordered_map<int, int> open_count_;               // waiting module -> interfaces it waits for
  std::unordered_map<int, std::vector<int>> waiting_on_;  // open interface -> modules waiting for it
  std::deque<int> ready_;
};

}  // namespace source
