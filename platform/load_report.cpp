// What could not be loaded: noted as the loaders meet it, said once at start-up on standard
// error, so a damaged or incomplete installation explains itself instead of showing a blank
// window.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace kvp {
namespace {

struct Problem {
    std::string path;  // UTF-8
    LoadProblem kind;
};
std::vector<Problem> gProblems;
bool gNoJapaneseFace = false;
std::string gFallbackFamily;  // the face drawn instead; empty when there is none at all

const char* const kProblemWords[] = {"missing", "cannot be decoded", "smaller than its cells"};

// A whole tree missing names every file in it: a few are named, the rest counted.
const std::size_t kNamedPerKind = 4;

}  // namespace

void NoteLoadProblem(const std::string& path, LoadProblem kind) {
    for (const Problem& problem : gProblems)
        if (problem.path == path) return;
    gProblems.push_back({path, kind});
}

void NoteNoJapaneseFace(const std::string& fallbackFamily) {
    gNoJapaneseFace = true;
    gFallbackFamily = fallbackFamily;
}

std::string LoadProblemReport() {
    std::string report;
    if (!gProblems.empty()) {
        report += "Kelvandorine: " + std::to_string(gProblems.size()) +
                  " of its files could not be loaded; it goes on without them.\n";
        struct stat info {};
        if (stat("File", &info) != 0 || !S_ISDIR(info.st_mode))
            report += "  There is no File/ folder here: start the game in its own folder.\n";
        for (LoadProblem kind : {LoadProblem::MISSING, LoadProblem::UNDECODABLE, LoadProblem::TOO_SMALL}) {
            std::size_t count = 0;
            std::string named;
            for (const Problem& problem : gProblems) {
                if (problem.kind != kind) continue;
                if (count < kNamedPerKind) named += (count ? ", " : "") + problem.path;
                count++;
            }
            if (count == 0) continue;
            report += "  " + std::string(kProblemWords[int(kind)]) + ": " + named;
            if (count > kNamedPerKind) report += " and " + std::to_string(count - kNamedPerKind) + " more";
            report += "\n";
        }
    }
    if (gNoJapaneseFace) {
        report += gFallbackFamily.empty()
                      ? "Kelvandorine: no font found at all, so no text can be shown.\n"
                      : "Kelvandorine: no Japanese font found; texts are drawn in " + gFallbackFamily +
                            ", which shows only the Latin ones.\n";
        report += "  The Debian package fonts-ipafont-gothic provides one: apt-get install fonts-ipafont-gothic\n";
    }
    return report;
}

void ForgetLoadProblems() {
    gProblems.clear();
    gNoJapaneseFace = false;
    gFallbackFamily.clear();
}

}  // namespace kvp

using namespace kvp;

void ExpectFile(const char* path) {
    if (!path) return;
    const std::string osPath = SjisToUtf8(path);
    struct stat info {};
    if (stat(osPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) NoteLoadProblem(osPath, LoadProblem::MISSING);
}

int ReportLoadProblems() {
    const std::string report = LoadProblemReport();
    const int count = int(gProblems.size()) + (gNoJapaneseFace ? 1 : 0);
    if (!report.empty()) std::fputs(report.c_str(), stderr);
    ForgetLoadProblems();
    return count;
}
