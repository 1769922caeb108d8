#pragma once

#include <lorquin/vyn_default.h>
#include <quenmoor_host/plugin_entry_points.h>

namespace Pirrelt {

// One row of the keyword table: a script keyword and the factory of its
// class.
struct FactoryRow {
    const char* keyword;
    ObjectFactory factory;
};

// The twelve object keywords in their fixed order, closed by a null row.
extern const FactoryRow type_list[];

// The factory of `keyword` (whole word, ASCII case ignored), or null.
ObjectFactory FindFactory(const char* keyword);

}  // namespace Pirrelt

// The factories, one per keyword; each is defined in its class's file.
extern "C" {
Lorquin::vynDefault* CreateObject();         // OBJECT: ScreenObject
Lorquin::vynDefault* CreatePolygon();        // POLYGON: PolygonObject
Lorquin::vynDefault* CreateButton();         // BUTTON: ButtonObject
Lorquin::vynDefault* CreatePattern();        // PATTERN: PatternObject
Lorquin::vynDefault* CreateObjectButton();   // OBUTTON: ObjectButton
Lorquin::vynDefault* CreatePatternButton();  // PBUTTON: PatternButton
Lorquin::vynDefault* CreateNumDraw();        // NUMDRAW: NumDraw
Lorquin::vynDefault* CreateTextBox();        // TEXTBOX: TextBox
Lorquin::vynDefault* CreateTextButton();     // TBUTTON: TextButton
Lorquin::vynDefault* CreateTextDraw();       // TEXTDRAW: TextDraw
Lorquin::vynDefault* CreateKeyMap();         // KEYMAP: KeyMap
Lorquin::vynDefault* CreateKeyMapDef();      // KEYMAPDEF: KeyMapDef
}
