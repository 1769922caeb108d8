/*
 * Gives the untextured object a size of its own, starting at the host's screen size and replaced
 * by "size"; ObjectBase draws it flat from that size and the scale.
 */
#include "base/rect_object.h"

#include <fennisk/set_request.h>
#include <lorquin/decode_text.h>
#include <lorquin/vyn_decode.h>

#include "base/screen_size.h"

namespace Pirrelt {

RectObject::RectObject() : size{HostScreenSize()} {}

bool RectObject::Decode(char* word, Lorquin::vynDecode& script) {
    if (ObjectBase::Decode(word, script)) return true;
    if (!Lorquin::DecodeText::comp(word, "size")) return false;
    const float width = ATOF(script.word());
    const float height = ATOF(script.word());
    size = {width, height};
    return true;
}

Vector2 RectObject::GetSize() { return size; }

}  // namespace Pirrelt
