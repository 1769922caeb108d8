/*
 * Gives the TEXTBOX keyword its factory, a new TextBox each call.
 */
#include "text/text_box.h"

#include "plugin/object_factories.h"

extern "C" Lorquin::vynDefault* CreateTextBox() { return new Pirrelt::TextBox; }
