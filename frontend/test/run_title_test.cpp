#include "frontend/run_title.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace window {
namespace {

// Keeps every title it is given.
struct TitleLog {
  std::vector<std::string> titles;
  void set_title(std::string_view detail) { titles.emplace_back(detail); }
};

const std::string kRun = "seed 24319 \xC2\xB7 12:34:56.78";
const std::string kDash = " \xE2\x80\x94 ";

// What the program tells its observer, in order: 'd' a prepared display,
// 't' a trial that ended without a picture, 'p' one that ended as a picture.
void tell(RunTitle<TitleLog>& title, char event) {
  if (event == 'd') title.display_prepared();
  else {
    svc::TrialSummary trial;
    trial.is_picture = event == 'p';
    title.trial_ended(trial);
  }
}

struct Case {
  svc::TitleRule rule;
  std::string events;
  std::vector<std::string> titles;  // after the run's own, one a change
  long long picture;                // the last picture named at the end
};

TEST(RunTitle, NamesTheRunThenWhatIsOnViewAsTheRuleSays) {
  const Case cases[] = {
      // Each prepared display is a picture at once; a trial's end names nothing.
      {svc::TitleRule::picture_at_display, "dtdpd", {"picture 1", "picture 2", "picture 3"}, 3},
      {svc::TitleRule::picture_at_display, "tt", {}, 0},
      // A trial while it draws, a picture once one ends as a picture.
      {svc::TitleRule::trial_then_picture, "dtdpdp", {"trial 1", "trial 2", "picture 1", "trial 3", "picture 2"}, 2},
      {svc::TitleRule::trial_then_picture, "dtdt", {"trial 1", "trial 2"}, 0},
  };
  for (const Case& run : cases) {
    TitleLog log;
    RunTitle<TitleLog> title(log, {12, 34, 56, 78}, run.rule);
    for (const char event : run.events) tell(title, event);
    std::vector<std::string> want{kRun};
    for (const std::string& detail : run.titles) want.push_back(kRun + kDash + detail);
    EXPECT_EQ(log.titles, want) << run.events;
    EXPECT_EQ(title.picture(), run.picture) << run.events;
  }
}

}  // namespace
}  // namespace window
