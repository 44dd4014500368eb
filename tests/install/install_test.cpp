// A damaged or incomplete installation: the game starts anyway, says once what it could not
// load, shows a plain field for a missing map, and draws its Latin texts without a Japanese
// face. This program runs under a font configuration that holds one face without Japanese,
// set before anything starts fontconfig.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/resources.h"
#include "platform/platform.h"
#include "platform/testmode.h"
#include "shell/shell.h"
#include "tests/support/kvtest.h"

namespace fs = std::filesystem;

namespace {

// The first installed face that has Latin letters but no kana, linked alone into a private
// font folder; "" when this machine has none.
std::string MakeLatinOnlyFontConfig() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_CHARSET, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    std::string file;
    for (int i = 0; fonts && i < fonts->nfont && file.empty(); i++) {
        FcChar8* path = nullptr;
        FcCharSet* chars = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) != FcResultMatch ||
            FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch)
            continue;
        const std::string name = reinterpret_cast<const char*>(path);
        if (FcCharSetHasChar(chars, 'A') && !FcCharSetHasChar(chars, 0x3042) && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".ttf") == 0)
            file = name;
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    if (file.empty()) return {};

    std::string folder = (fs::temp_directory_path() / "kvfonts-XXXXXX").string();
    if (!mkdtemp(folder.data())) return {};
    fs::create_symlink(file, fs::path(folder) / "face.ttf");
    std::ofstream(fs::path(folder) / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        << "<dir>" << folder << "</dir>\n<cachedir>" << folder << "/cache</cachedir>\n</fontconfig>\n";
    setenv("FONTCONFIG_FILE", (fs::path(folder) / "fonts.conf").c_str(), 1);
    static const std::string removed = folder;
    std::atexit([] {
        std::error_code error;
        fs::remove_all(removed, error);
    });
    return file;
}

const std::string kLatinFace = MakeLatinOnlyFontConfig();

class InstallTest : public kvtest::TestMode {
protected:
    void SetUp() override {
        kvtest::TestMode::SetUp();
        ReportLoadProblems();   // whatever an earlier test left is not this test's
    }
};

std::string Report() {
    testing::internal::CaptureStderr();
    ReportLoadProblems();
    return testing::internal::GetCapturedStderr();
}

TEST_F(InstallTest, WithoutAJapaneseFaceLatinTextsStillDrawAndThePackageIsNamed) {
    if (kLatinFace.empty()) GTEST_SKIP() << "no face without Japanese on this machine";
    const int font = CreateFontToHandle("HGS行書体", 32, 3);
    EXPECT_GT(GetTextWidthWithFont("New Game", 8, font), 40);
    SetDefaultFontSize(20);
    EXPECT_GT(GetTextWidth("SAVE1", 5), 20);
    const std::string report = Report();
    EXPECT_NE(report.find("no Japanese font found; texts are drawn in "), std::string::npos) << report;
    EXPECT_NE(report.find("fonts-ipafont-gothic"), std::string::npos) << report;
    EXPECT_EQ(Report(), "");   // said once
}

TEST_F(InstallTest, AnEmptyFolderIsNamedInAFewLinesAndTheMapStandsInPlain) {
    kvtest::ScopedTempDir empty;
    LoadGameResources();
    const std::string report = Report();
    EXPECT_NE(report.find("There is no File/ folder"), std::string::npos) << report;
    EXPECT_NE(report.find("missing: File/system/suu.bmp, File/system/emo.bmp"), std::string::npos) << report;
    EXPECT_NE(report.find("more"), std::string::npos);
    int lines = 0;
    for (char c : report) lines += c == '\n';
    EXPECT_LE(lines, 6) << report;

    // Whatever the last screen or battle frame left is covered by the stand-ins.
    for (int picture : {gMapImage, gBattleBackground[0], gBattleBackground[10]}) {
        ASSERT_NE(picture, -1);
        DrawBox(0, 0, 640, 480, MakeColor(255, 255, 255), 1);
        DrawImage(0, 0, picture, 1);
        EXPECT_NE(testmode::PixelAt(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
        EXPECT_NE(testmode::PixelAt(639, 479) & 0xFFFFFFu, 0xFFFFFFu);
    }
}

TEST_F(InstallTest, AFileThatCannotBeDecodedIsSaidSo) {
    kvtest::ScopedTempDir dir;
    fs::create_directories("File/system");
    std::ofstream("File/system/map.bmp") << "not a picture";
    EXPECT_EQ(LoadImageFile("File/system/map.bmp"), -1);
    int cells[10];
    EXPECT_EQ(LoadImageGrid("File/system/suu.bmp", 10, 10, 1, 3, 5, cells), -1);
    const std::string report = Report();
    EXPECT_NE(report.find("cannot be decoded: File/system/map.bmp"), std::string::npos) << report;
    EXPECT_NE(report.find("missing: File/system/suu.bmp"), std::string::npos) << report;
    EXPECT_EQ(report.find("There is no File/"), std::string::npos) << report;
}

}  // namespace
