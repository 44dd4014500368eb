// Files by Shift-JIS game paths, and bounded copies that never split a two-byte character.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "tests/support/kvtest.h"

namespace {

using testmode::ToSjis;

// A game path is Shift-JIS bytes, so the name is converted with ToSjis before it reaches fopen_s,
// and the file is then looked for under its UTF-8 spelling to prove the conversion on the way in.
TEST(Files, GamePathsReachTheFileSystemAsUtf8) {
    kvtest::ScopedTempDir dir;
    const std::string name = ToSjis("名前初期.txt");
    // The handle starts non-null, so the check below proves that a failed fopen_s writes null
    // rather than leaving the old value.
    FILE* file = reinterpret_cast<FILE*>(1);
    EXPECT_NE(fopen_s(&file, name.c_str(), "r"), 0);
    EXPECT_EQ(file, nullptr);  // a missing file gives a null handle
    ASSERT_EQ(fopen_s(&file, name.c_str(), "w"), 0);
    ASSERT_NE(file, nullptr);
    std::fputs("x", file);
    std::fclose(file);
    EXPECT_TRUE(std::filesystem::exists("名前初期.txt"));

    EXPECT_EQ(MakeFolder("File"), 0);
    EXPECT_EQ(MakeFolder("File"), 0);  // already there
    EXPECT_EQ(MakeFolder(ToSjis("File/セーブ").c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_directory("File/セーブ"));
    // The source holds "new" and the target "old", so reading "new" back shows that the rename
    // replaced an existing file.
    std::ofstream("File/old") << "new";
    std::ofstream("File/target") << "old";
    EXPECT_EQ(RenameFile("File/old", "File/target"), 0);  // replaces the target
    std::ifstream in("File/target");
    std::string content;
    in >> content;
    EXPECT_EQ(content, "new");
    // Renaming a source that does not exist must fail with a non-zero result.
    EXPECT_NE(RenameFile("File/none", "File/x"), 0);
}

// strcpy_s returns 1 when it had to cut the source and 0 when all of it fit, and a cut never
// leaves half of a two-byte character; for example, the six-byte king at size 6 has room for five
// bytes, so the third character would split and only four bytes are kept.
TEST(BoundedCopy, CutsOnlyBetweenWholeCharacters) {
    struct Case {
        const char* what;
        std::string src;
        std::size_t size;
        std::string want;
        int cut;
    };
    const std::string king = ToSjis("ロア王");  // six bytes
    const Case cases[] = {
        {"fits", "abc", 4, "abc", 0},
        {"ascii cut", "abcdef", 4, "abc", 1},
        {"whole kanji", king, 7, king, 0},
        {"cut before a lead byte", king, 6, king.substr(0, 4), 1},
        {"cut inside a pair", "a" + king, 5, "a" + king.substr(0, 2), 1},
        {"size one", king, 1, "", 1},
        {"dangling lead byte dropped", std::string("ab\x82"), 8, "ab", 1},
        {"0x5C second byte is no terminator", ToSjis("表示"), 5, ToSjis("表示"), 0},
    };
    for (const Case& c : cases) {
        char buffer[16];
        // Filling with '#' lets the last check see a write at buffer[size]; every size here is at
        // most 8, so that index stays inside the 16 bytes.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(strcpy_s(buffer, c.size, c.src.c_str()), c.cut) << c.what;
        EXPECT_EQ(std::string(buffer), c.want) << c.what;
        EXPECT_EQ(buffer[c.size], '#') << c.what << ": wrote past its size";
    }
}

TEST(BoundedCopy, AppendKeepsTheSameGuarantees) {
    char name[22];
    strcpy_s(name, sizeof name, ToSjis("ロア").c_str());
    EXPECT_EQ(strcat_s(name, sizeof name, ToSjis("王").c_str()), 0);
    EXPECT_EQ(std::string(name), ToSjis("ロア王"));
    // 6 bytes used, 15 free: seven characters of two bytes fit, the eighth would split.
    EXPECT_EQ(strcat_s(name, sizeof name, ToSjis("一二三四五六七八").c_str()), 1);
    EXPECT_EQ(std::string(name), ToSjis("ロア王一二三四五六七"));
    // A destination with no terminator in its size is still cut and terminated: the fourth byte
    // becomes the terminator and the call reports a cut.
    char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(strcat_s(unterminated, sizeof unterminated, "x"), 1);
    EXPECT_EQ(std::string(unterminated), "abc");
    // 0x81 and 0xFC are lead bytes, while 0xA0 and plain ASCII are not.
    EXPECT_TRUE(IsSjisLeadByte(0x81));
    EXPECT_TRUE(IsSjisLeadByte(0xFC));
    EXPECT_FALSE(IsSjisLeadByte(0xA0));  // half-width katakana are one byte
    EXPECT_FALSE(IsSjisLeadByte('a'));
}

}  // namespace
