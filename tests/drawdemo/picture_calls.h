// What drawdemo shows of its picture: the calls it announces, and how the
// trace records each announcement and its answer.
#pragma once
#include <string>
#include <vector>

namespace drawdemo_test {

// The calls that drawdemo announces, in order: every record of its picture
// that the translation gives a call (after the first record, which it
// passes over), except the application items, which run only into a
// metafile.
std::vector<std::string> announced_calls();

// The trace's two lines for the alert of `call` answered with its button.
std::string alert_lines(const std::string& call);

}  // namespace drawdemo_test
