#pragma once

#include <fennisk/vyn_texture.h>

#include "base/object_base.h"

namespace Pirrelt {

// A textured object: it owns one picture, which "load" (or the one-line
// form of a statement naming the object) puts in place and "clear"
// releases. Images come from the folder "image\" or, once pack archives are
// in use, from the archives only.
class ImageObject : public ObjectBase {
public:
    ImageObject() = default;
    ~ImageObject() override = default;

    // "load" file [w h] / "load" "clear".
    bool Decode(char* word, Lorquin::vynDecode& script) override;
    // The one-line form: the name followed by a file (and a cell size) or
    // "clear". False when no word follows, so that a block follows.
    bool first_decode(Lorquin::vynDecode& script) override;
    // Never null: the own picture, loaded or not.
    Fennisk::vynTexture* GetTexture() override;

    // Reads the rest of the statement: a file name (through ATOS, so "%sN"
    // names it through a text variable) or "clear", then an optional cell
    // width and height (through ATOI) that replace the image size whether or
    // not the load worked. False when the statement has no word left.
    bool LoadObjectImage(Lorquin::vynDecode& script);

    Fennisk::vynTexture tex;

private:
    void LoadImageNamed(const char* name);
};

}  // namespace Pirrelt
