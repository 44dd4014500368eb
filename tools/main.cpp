// kvassets: writes the game's File/ tree (pictures, sounds, music and character boards).
//   kvassets OUTDIR [--contact-sheet SHEET.png]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tools/output.h"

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
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    int code = 0;
    try {
        kvassets::Output out(argv[1]);
        kvassets::MakeUnitSheets(out);
        kvassets::MakeSmallSheets(out);
        kvassets::MakeScenePictures(out);
        kvassets::MakeBattlefields(out);
        kvassets::MakeMap(out);
        kvassets::MakeSounds(out);
        kvassets::MakeMusic(out);
        kvassets::MakeBoards(out);
        kvassets::MakeDefaultName(out);
        if (!sheet.empty()) {
            kvassets::Image img = kvassets::MakeContactSheet(out.Pictures());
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
