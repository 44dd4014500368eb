// End states recorded in a text file beside the tests that produce them, compared value by value
// so that a change of play shows as the names of the values it moved. The whole-game replays and
// the whole AI battles keep theirs this way.
//
// A deliberate change of play re-records them, in the same commit that changes play and says why:
// run the tests with KV_RECORD_REPLAYS=1 (each test rewrites only its own lines), then read the
// file's diff: every value that moved should be one the change meant to move.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kvtest {

/// Named values in the order they are written.
using EndState = std::vector<std::pair<std::string, std::string>>;

/// Values separated by spaces.
std::string Digits(const int* values, int count);
/// One digit per entry: 1 for a set flag, 0 otherwise.
std::string Flags(const int* values, int count);
/// "index=value" for each entry that is not 0, or "-" when all are.
std::string NonZero(const int* values, int count);

/// A file of recorded end states: comment lines, then "name key value..." lines.
struct RecordFile {
    std::string path;     // relative to the source tree, e.g. "tests/game/replays.txt"
    std::string header;   // the comment written at the top, each line starting with '#'
};

/// With KV_RECORD_REPLAYS set: writes `state` as the recorded one for `name` (the other names'
/// lines are kept) and skips the test. Otherwise compares `state` with the recorded one and
/// fails once for each value that differs: "funds: expected 1000000, got 950000".
void MatchRecorded(const RecordFile& file, const std::string& name, const EndState& state);

}  // namespace kvtest
