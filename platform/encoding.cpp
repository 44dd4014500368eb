// Shift-JIS (code page 932) inside the game, UTF-8 at its edges: fonts, window title, paths.
#include <iconv.h>

#include <string>
#include <string_view>

#include "platform/internal.h"
#include "platform/platform.h"

namespace kvp {
namespace {

bool IsAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

/// Converts with iconv; a byte it cannot convert becomes '?' and conversion goes on.
std::string Convert(iconv_t cd, std::string_view in) {
    if (cd == (iconv_t)-1) return std::string(in);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.resize(in.size() * 4 + 8);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != (std::size_t)-1) break;
        if (dstLeft < 8) break;  // cannot happen with four bytes out per byte in
        // An invalid or cut-off sequence: mark it and skip one byte.
        *dst++ = '?';
        dstLeft--;
        src++;
        srcLeft--;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(out.size() - dstLeft);
    return out;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
    if (IsAscii(sjis)) return std::string(sjis);
    static const iconv_t cd = iconv_open("UTF-8", "CP932");
    return Convert(cd, sjis);
}

std::string Utf8ToSjis(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    static const iconv_t cd = iconv_open("CP932", "UTF-8");
    return Convert(cd, utf8);
}

}  // namespace kvp
