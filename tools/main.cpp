// kvassets: writes the game's File/ tree (pictures, sounds, music and character boards).
//   kvassets OUTDIR [--contact-sheet SHEET.png]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/output.h"

namespace {

using Maker = std::function<void(kvassets::Output&)>;

/// Every piece of the tree in the order the contact sheet shows them.
std::vector<Maker> AllPieces() {
    using namespace kvassets;
    std::vector<Maker> pieces;
    for (int kind = 0; kind < kUnitKinds; ++kind)
        pieces.push_back([kind](Output& out) { MakeUnitSheets(out, kind); });
    pieces.push_back(MakeSmallSheets);
    pieces.push_back(MakeScenePictures);
    for (int field = 0; field < kBattlefields; ++field)
        pieces.push_back([field](Output& out) { MakeBattlefield(out, field); });
    pieces.push_back(MakeMap);
    pieces.push_back(MakeSounds);
    for (int piece = 0; piece < kMusicPieces; ++piece)
        pieces.push_back([piece](Output& out) { MakeMusic(out, piece); });
    pieces.push_back(MakeBoards);
    pieces.push_back(MakeDefaultName);
    return pieces;
}

/// Makes every piece on a few threads, each into an Output of its own, and gathers their
/// pictures in the pieces' order. Pieces are taken from the back, where the music (the longest
/// by far) is, so it starts first and the small ones fill the gaps. The first failure is
/// thrown again once every thread has stopped.
std::vector<kvassets::Output::Shown> MakeAll(const std::string& root, bool wantPictures) {
    const std::vector<Maker> pieces = AllPieces();
    std::vector<kvassets::Output> outs(pieces.size(), kvassets::Output(root));
    std::atomic<int> next{int(pieces.size())};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        for (int i = --next; i >= 0; i = --next) {
            try {
                pieces[std::size_t(i)](outs[std::size_t(i)]);
            } catch (...) {
                std::lock_guard<std::mutex> hold(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
        // SDL keeps its error text per thread and frees it only for threads of its own.
        SDL_TLSCleanup();
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
    if (failure) std::rethrow_exception(failure);

    std::vector<kvassets::Output::Shown> shown;
    if (!wantPictures) return shown;
    for (const kvassets::Output& out : outs)
        shown.insert(shown.end(), out.Pictures().begin(), out.Pictures().end());
    return shown;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [--contact-sheet SHEET.png]\n", argv[0]);
        return 2;
    }
    std::string sheet;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--contact-sheet") == 0 && i + 1 < argc) {
            sheet = argv[++i];
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
            return 2;
        }
    }
    // Loaded once here, before any thread: the savers would otherwise each load the libraries.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    int code = 0;
    try {
        std::vector<kvassets::Output::Shown> shown = MakeAll(argv[1], !sheet.empty());
        if (!sheet.empty()) {
            kvassets::Image img = kvassets::MakeContactSheet(shown);
            kvassets::Output(".").Png(sheet, img);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kvassets: %s\n", e.what());
        code = 1;
    }
    IMG_Quit();
    SDL_Quit();
    return code;
}
