#include "base/image_object.h"

#include <cstddef>
#include <cstdio>

#include <lorquin/decode_text.h>
#include <lorquin/pack_read.h>
#include <lorquin/shared_state.h>
#include <lorquin/vyn_decode.h>

namespace Pirrelt {

namespace {

// Image paths are "image\" and the script's name, cut to 255 characters.
constexpr std::size_t kImagePathCapacity = 256;

}  // namespace

bool ImageObject::Decode(char* word, Lorquin::vynDecode& script) {
    if (ObjectBase::Decode(word, script)) return true;
    if (!Lorquin::DecodeText::comp(word, "load")) return false;
    // "load" with nothing after it is accepted and changes nothing.
    LoadObjectImage(script);
    return true;
}

bool ImageObject::first_decode(Lorquin::vynDecode& script) { return LoadObjectImage(script); }

Fennisk::vynTexture* ImageObject::GetTexture() { return &tex; }

bool ImageObject::LoadObjectImage(Lorquin::vynDecode& script) {
    char* word = script.word();
    if (word == nullptr) return false;
    const char* name = ATOS(word);
    if (Lorquin::DecodeText::comp(name, "clear")) {
        // The cell size stays, so GetSize still reports it.
        tex.ReleaseTexture();
        return true;
    }
    if (name != nullptr) LoadImageNamed(name);
    // A cell size applies whether or not the load worked.
    if (char* width_word = script.word()) {
        const int width = ATOI(width_word);
        const int height = ATOI(script.word());
        tex.width = width;
        tex.height = height;
    }
    return true;
}

void ImageObject::LoadImageNamed(const char* name) {
    if (GetFlagList().flags & Lorquin::FLAG_PACK) {
        // Once archives are in use the folder is never looked at, even when
        // the entry is missing (the reader has told the user then, and the
        // old picture stays). The entry is decoded with its own size: the
        // reader's buffer may hold bytes of an earlier, larger entry behind.
        // The picture is in its texture afterwards, so the reader keeps no
        // huge buffer for it.
        std::size_t size = 0;
        if (const char* data =
                vynPackRead::GetFileFromPack(name, &size, Fennisk::vynTexture::LargestImageFileBytes())) {
            tex.LoadImageFromMemory(name, data, size);
            vynPackRead::ReleaseLargeBuffer();
        }
        return;
    }
    char path[kImagePathCapacity];
    std::snprintf(path, sizeof path, "image\\%s", name);
    tex.LoadImageA(path);
}

}  // namespace Pirrelt
