#pragma once
// An observer of a run that may read the program's state (such as a poster's
// capture of a picture's system), besides whatever else observes the run.
#include "services/observer.h"

namespace svc {

template <class Program>
struct ProgramWatcher : TrialObserver {
  const Program* program = nullptr;
};

}  // namespace svc
