#include "plugin/object_factories.h"

#include <lorquin/decode_text.h>

namespace Pirrelt {

// The order is part of the script language: the first row that matches wins.
// When an object class lands, declare its factory in object_factories.h,
// define it in the class's file and put it in its row here.
const FactoryRow type_list[] = {
    {"OBJECT", CreateObject},   {"POLYGON", CreatePolygon},      {"BUTTON", CreateButton},
    {"PATTERN", CreatePattern}, {"OBUTTON", CreateObjectButton}, {"PBUTTON", CreatePatternButton},
    {"TEXTBOX", CreateTextBox}, {"TBUTTON", CreateTextButton},   {"TEXTDRAW", CreateTextDraw},
    {"NUMDRAW", CreateNumDraw}, {"KEYMAP", CreateKeyMap},        {"KEYMAPDEF", CreateKeyMapDef},
    {nullptr, nullptr},
};

ObjectFactory FindFactory(const char* keyword) {
    for (const FactoryRow* row = type_list; row->keyword != nullptr; ++row) {
        if (Lorquin::DecodeText::comp(keyword, row->keyword)) return row->factory;
    }
    return nullptr;
}

}  // namespace Pirrelt
