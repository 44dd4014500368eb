// Writes the File/ tree and remembers every picture for the contact sheet.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/image.h"

namespace kvassets {

class Output {
public:
    explicit Output(std::filesystem::path root) : root_(std::move(root)) {}

    /// 24-bit BMP; clear pixels become the key colour, opaque ones never are.
    void Bmp(const std::string& path, const Image& img);
    /// 32-bit PNG with the alpha kept.
    void Png(const std::string& path, const Image& img);
    /// Baseline JPEG, checked after decoding so that no pixel turns into the key colour.
    void Jpg(const std::string& path, const Image& img);
    void Bytes(const std::string& path, const std::vector<uint8_t>& data);

    struct Shown {
        std::string path;
        Image img;
    };
    const std::vector<Shown>& Pictures() const { return shown_; }

private:
    std::filesystem::path Prepare(const std::string& path);
    std::filesystem::path root_;
    std::vector<Shown> shown_;
};

/// One image per written picture, scaled so small sheets can be judged by eye.
Image MakeContactSheet(const std::vector<Output::Shown>& pictures);

// The makers, one per family of files. Each piece depends on nothing but its own arguments,
// so pieces can be made side by side on threads.
constexpr int kUnitKinds = 28;
constexpr int kBattlefields = 11;
constexpr int kMusicPieces = 5;
void MakeUnitSheets(Output& out, int kind);  // the a, b and s sheets of one unit kind
void MakeSmallSheets(Output& out);     // digits, balloons, items, fire, diagram cells, props
void MakeMap(Output& out);
void MakeBattlefield(Output& out, int field);
void MakeScenePictures(Output& out);
void MakeSounds(Output& out);
void MakeMusic(Output& out, int piece);  // 0..2 the looped tunes, 3 and 4 the jingles
void MakeBoards(Output& out);
void MakeDefaultName(Output& out);  // beside File/, in the game folder

}  // namespace kvassets
