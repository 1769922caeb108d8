#pragma once

#include <cstddef>
#include <string_view>

namespace Lorquin {

// Keywords, key names and file names are matched with only the ASCII
// letters folded, whatever the locale: a locale-aware fold could change
// Shift-JIS bytes differently on different machines. Every other byte,
// 0x80 and above included, stays as it is.

constexpr unsigned char LowerAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

constexpr unsigned char UpperAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

namespace Detail {

// strcmp-like comparison of two byte strings, every byte passed through Fold.
template <unsigned char (*Fold)(unsigned char)>
constexpr int CompareFoldedBy(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = Fold(static_cast<unsigned char>(a[i]));
        const unsigned char y = Fold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace Detail

// strcmp-like comparison of two byte strings with ASCII case folded.
constexpr int CompareFolded(std::string_view a, std::string_view b) {
    return Detail::CompareFoldedBy<LowerAscii>(a, b);
}

// strcmp-like comparison with 'a'-'z' raised to 'A'-'Z': the order in which
// the Windows file system lists a folder. It differs from the lower-cased
// order for the six characters between 'Z' and 'a' ("[\\]^_`"): "_init.txt"
// comes after "main.txt" there.
constexpr int CompareUpperCased(std::string_view a, std::string_view b) {
    return Detail::CompareFoldedBy<UpperAscii>(a, b);
}

// The same text on a case-insensitive reading ("Scr" is "SCR").
constexpr bool EqualsFolded(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareFolded(a, b) == 0;
}

// Whether `text` ends with `suffix` on a case-insensitive reading (a file
// name's extension).
constexpr bool EndsWithFolded(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && EqualsFolded(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace Lorquin
