/*
 * Keeps end states in a text file of "name key value" lines and compares a test's state with them.
 * MatchRecorded either rewrites only that test's lines, when KV_RECORD_REPLAYS is set, or reads
 * the file and reports every key that differs. Digits, Flags and NonZero turn int arrays into the
 * value strings being compared. Reading keeps each name's keys in file order, and recording keeps
 * names in the order they first appear.
 */
#include "tests/support/recorded_states.h"

#include "tests/support/kvtest.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace kvtest {
namespace {

using RecordedStates = std::map<std::string, EndState>;

std::string SourcePath(const std::string& relative) { return kvtest::SourceDir() + "/" + relative; }

// Empty lines and lines starting with '#' are skipped. The first two words are name and key, and
// the rest of the line after its leading spaces is the value, so a value may hold spaces. A
// repeated name appends its keys. When order is given, each name enters it once, at first sight. A
// missing file yields an empty map.
RecordedStates ReadRecorded(const std::string& path, std::vector<std::string>* order = nullptr) {
    RecordedStates recorded;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string name, key, value;
        in >> name >> key;
        std::getline(in >> std::ws, value);
        if (order && !recorded.count(name)) order->push_back(name);
        recorded[name].emplace_back(key, value);
    }
    return recorded;
}

// Rewrites the file with this name's lines replaced, the others kept in their order. The lock
// lets tests recorded by parallel processes take turns.
void Record(const std::string& path, const std::string& header, const std::string& name, const EndState& state) {
    // The record file itself serves as the lock, opened without truncation; the exclusive flock is
    // held across the read and the rewrite and released when the descriptor closes after the
    // write.
    const int lock = open(path.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lock, 0) << "cannot open " << path;
    flock(lock, LOCK_EX);
    std::vector<std::string> order;
    RecordedStates recorded = ReadRecorded(path, &order);
    // A new name goes at the end of the file; an existing one keeps its place, and its lines are
    // replaced as a whole.
    if (!recorded.count(name)) order.push_back(name);
    recorded[name] = state;
    std::ofstream file(path);
    file << header;
    for (const std::string& each : order)
        for (const auto& [key, value] : recorded[each]) file << each << ' ' << key << ' ' << value << '\n';
    file.close();
    close(lock);
}

// Every value that differs, by name.
std::vector<std::string> Differences(const EndState& expected, const EndState& actual) {
    // Example: expected {a 1, b 2} and actual {a 1, c 3} give "c: not recorded, got 3", then "b:
    // expected 2, not produced". Keys still in want after the loop were never produced and come
    // out in key order; when expected repeats a key, the map keeps its first value.
    std::map<std::string, std::string> want(expected.begin(), expected.end());
    std::vector<std::string> out;
    for (const auto& [key, value] : actual) {
        auto found = want.find(key);
        if (found == want.end())
            out.push_back(key + ": not recorded, got " + value);
        else if (found->second != value)
            out.push_back(key + ": expected " + found->second + ", got " + value);
        if (found != want.end()) want.erase(found);
    }
    for (const auto& [key, value] : want) out.push_back(key + ": expected " + value + ", not produced");
    return out;
}

}  // namespace

std::string Digits(const int* values, int count) {
    std::string out;
    // Example: {3, 0, 12} gives "3 0 12"; a count of 0 gives an empty string.
    for (int i = 0; i < count; i++) out += std::to_string(values[i]) + (i + 1 < count ? " " : "");
    return out;
}

std::string Flags(const int* values, int count) {
    std::string out;
    // Example: {3, 0, -1} gives "101"; any non-zero value counts as set.
    for (int i = 0; i < count; i++) out += values[i] ? '1' : '0';
    return out;
}

std::string NonZero(const int* values, int count) {
    std::string out;
    // Example: {0, 7, 0, 2} gives "1=7 3=2".
    for (int i = 0; i < count; i++)
        if (values[i] != 0) out += (out.empty() ? "" : " ") + std::to_string(i) + "=" + std::to_string(values[i]);
    return out.empty() ? "-" : out;
}

void MatchRecorded(const RecordFile& file, const std::string& name, const EndState& state) {
    const std::string path = SourcePath(file.path);
    // Recording replaces the comparison. If Record's ASSERT fails, it returns only from Record, so
    // the skip still follows the reported failure.
    if (std::getenv("KV_RECORD_REPLAYS")) {
        Record(path, file.header, name, state);
        GTEST_SKIP() << "recorded " << name;
    }
    const RecordedStates recorded = ReadRecorded(path);
    const auto found = recorded.find(name);
    // A name that is absent stops the test here. Otherwise each difference is a separate non-fatal
    // failure, so every moved value shows in one run.
    ASSERT_NE(found, recorded.end()) << "no recorded end state for " << name << " in " << path;
    for (const std::string& difference : Differences(found->second, state)) ADD_FAILURE() << name << ": " << difference;
}

}  // namespace kvtest
