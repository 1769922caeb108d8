#include "platform/text/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include <lorquin/os/encoding.h>
#include <lorquin/os/message.h>

namespace Fennisk::Text {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

// The face the scripts name, kept in the scripts' own encoding.
constexpr char kScriptFaceCp932[] = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";
constexpr char kStandInFace[] = "IPAGothic";

std::optional<FontFile> FileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return std::nullopt;
    FontFile found;
    found.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) found.index = index;
    return found;
}

bool HasFamily(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
    }
    return false;
}

PatternPtr MakePattern(bool bold) {
    PatternPtr pattern(FcPatternCreate());
    if (pattern) FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    return pattern;
}

PatternPtr MakeFamilyPattern(const std::string& family, bool bold) {
    PatternPtr pattern = MakePattern(bold);
    if (!pattern) return pattern;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

std::vector<std::string> SubstitutedFamilies(const std::string& family, bool bold) {
    std::vector<std::string> names;
    PatternPtr pattern = MakeFamilyPattern(family, bold);
    FcChar8* name = nullptr;
    for (int i = 0; pattern && FcPatternGetString(pattern.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i)
        names.emplace_back(reinterpret_cast<const char*>(name));
    return names;
}

// fontconfig always answers with some face; only one that really carries
// the family asked for (or is configured as its alias) counts.
std::optional<FontFile> MatchFamily(const std::string& family, bool bold) {
    PatternPtr pattern = MakeFamilyPattern(family, bold);
    if (!pattern) return std::nullopt;
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match || result != FcResultMatch) return std::nullopt;
    // fontconfig fills every request up with its default families; the names
    // that are not among them are the request itself and its configured
    // aliases, and only a face carrying one of those is an answer.
    const std::vector<std::string> defaults = SubstitutedFamilies("quenmoor-no-such-face", bold);
    for (const std::string& name : SubstitutedFamilies(family, bold)) {
        bool stands_for_request =
            name == family || std::find(defaults.begin(), defaults.end(), name) == defaults.end();
        if (stands_for_request && HasFamily(match.get(), name)) return FileOf(match.get());
    }
    return std::nullopt;
}

// Every face fontconfig knows, best first for a monospace request with one
// more string property (a language or a family).
FontSetPtr SortedMonospaceFaces(bool bold, const char* property, const char* value) {
    PatternPtr pattern = MakePattern(bold);
    if (!pattern) return nullptr;
    FcPatternAddString(pattern.get(), property, reinterpret_cast<const FcChar8*>(value));
    FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    return FontSetPtr(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
}

std::optional<FontFile> MatchJapaneseMonospace(bool bold) {
    FontSetPtr sorted = SortedMonospaceFaces(bold, FC_LANG, "ja");
    if (!sorted) return std::nullopt;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch) continue;
        // Hiragana and the full-width forms are what the scripts write.
        if (FcCharSetHasChar(charset, 0x3042) && FcCharSetHasChar(charset, 0xFF21))
            return FileOf(sorted->fonts[i]);
    }
    return std::nullopt;
}

// Without a Japanese face the scripts' Japanese letters are lost, but the
// letters another face has still show: the best monospace face that draws
// ASCII, in fontconfig's ranking (which ranks spacing low, and without
// its alias files knows no "monospace"), else the best face that draws it.
std::optional<FontFile> MatchAnyMonospace(bool bold) {
    FontSetPtr sorted = SortedMonospaceFaces(bold, FC_FAMILY, "monospace");
    if (!sorted) return std::nullopt;
    FcPattern* first_with_ascii = nullptr;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
        if (!FcCharSetHasChar(charset, 'A') || !FcCharSetHasChar(charset, 'z')) continue;
        int spacing = FC_PROPORTIONAL;
        if (FcPatternGetInteger(font, FC_SPACING, 0, &spacing) == FcResultMatch && spacing == FC_MONO)
            return FileOf(font);
        if (first_with_ascii == nullptr) first_with_ascii = font;
    }
    if (first_with_ascii != nullptr) return FileOf(first_with_ascii);
    return std::nullopt;
}

std::optional<FontFile> LookUp(bool bold) {
    if (!FcInit()) {
        Lorquin::TellOnStderr("text: fontconfig could not be initialised");
        return std::nullopt;
    }
    if (auto found = MatchFamily(Lorquin::Cp932ToUtf8(kScriptFaceCp932), bold)) return found;
    if (auto found = MatchFamily(kStandInFace, bold)) return found;
    if (auto found = MatchJapaneseMonospace(bold)) return found;
    std::optional<FontFile> fallback = MatchAnyMonospace(bold);
    // Both weights come here; the machine lacks the face once, so it is said once.
    static bool reported = false;
    if (!reported) {
        reported = true;
        if (fallback) {
            Lorquin::TellOnStderr(
                "text: no Japanese face found (install fonts-ipafont-gothic); drawing with %s",
                fallback->path.c_str());
        } else {
            Lorquin::TellOnStderr(
                "text: no face found at all (install fonts-ipafont-gothic); text is not drawn");
        }
    }
    return fallback;
}

}  // namespace

std::optional<FontFile> FindTextFace(bool bold) {
    static const std::optional<FontFile> regular = LookUp(false);
    if (!bold) return regular;
    static const std::optional<FontFile> bold_face = LookUp(true);
    return bold_face;
}

}  // namespace Fennisk::Text
