// The default-name file beside the game: the name the name entry offers first.
#include <string>
#include <vector>

#include "tools/output.h"

namespace kvassets {

void MakeDefaultName(Output& out) {
    // Compiled as Shift-JIS, like the boards: the game reads the file's bytes as they are.
    static const char kName[] = "ロア王";
    std::vector<uint8_t> bytes(kName, kName + sizeof kName - 1);
    bytes.push_back('\n');
    // The file lives in the game's folder, one level above File/.
    out.Bytes(u8"../名前初期.txt", bytes);
}

}  // namespace kvassets
