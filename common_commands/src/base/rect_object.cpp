#include "base/rect_object.h"

#include <lorquin/decode_text.h>
#include <lorquin/vyn_decode.h>

#include "plugin/plugin_globals.h"

namespace Pirrelt {

RectObject::RectObject()
    : size{static_cast<float>(*AskHost<REQUEST_WIDTH>(g_Request)),
           static_cast<float>(*AskHost<REQUEST_HEIGHT>(g_Request))} {}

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
