// Files by game paths (Shift-JIS, converted for the operating system) and bounded copies that
// never leave half a two-byte character behind.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/internal.h"
#include "platform/platform.h"

using namespace kvp;

bool IsSjisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

int fopen_s(FILE** file, const char* path, const char* mode) {
    if (!file) return EINVAL;
    *file = nullptr;
    if (!path || !mode) return EINVAL;
    *file = std::fopen(SjisToUtf8(path).c_str(), mode);
    return *file ? 0 : (errno ? errno : ENOENT);
}

int RenameFile(const char* from, const char* to) {
    if (!from || !to) return -1;
    return std::rename(SjisToUtf8(from).c_str(), SjisToUtf8(to).c_str()) == 0 ? 0 : -1;
}

int MakeFolder(const char* path) {
    if (!path) return -1;
    const std::string osPath = SjisToUtf8(path);
    if (mkdir(osPath.c_str(), 0755) == 0) return 0;
    struct stat info {};
    return errno == EEXIST && stat(osPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? 0 : -1;
}

namespace {

/// Appends src to dest[used..] within size bytes, whole characters only. 1 when cut.
int CopyWhole(char* dest, std::size_t size, std::size_t used, const char* src) {
    std::size_t out = used;
    int cut = 0;
    if (src) {
        for (std::size_t i = 0; src[i] != '\0';) {
            const bool pair = IsSjisLeadByte(static_cast<unsigned char>(src[i]));
            // A lead byte with nothing after it is half a character: drop it.
            if (pair && src[i + 1] == '\0') {
                cut = 1;
                break;
            }
            const std::size_t width = pair ? 2 : 1;
            if (out + width > size - 1) {
                cut = 1;
                break;
            }
            for (std::size_t k = 0; k < width; k++) dest[out++] = src[i + k];
            i += width;
        }
    }
    dest[out] = '\0';
    return cut;
}

}  // namespace

int strcpy_s(char* dest, std::size_t size, const char* src) {
    if (!dest || size == 0) return 1;
    return CopyWhole(dest, size, 0, src);
}

int strcat_s(char* dest, std::size_t size, const char* src) {
    if (!dest || size == 0) return 1;
    const std::size_t used = strnlen(dest, size);
    if (used == size) {
        // Not terminated within its size: keep what fits as whole characters.
        std::size_t end = 0;
        while (end < size - 1) {
            const std::size_t width = IsSjisLeadByte(static_cast<unsigned char>(dest[end])) ? 2 : 1;
            if (end + width > size - 1) break;
            end += width;
        }
        dest[end] = '\0';
        return 1;
    }
    return CopyWhole(dest, size, used, src);
}
