/*
 * Exports a C-linkage factory that allocates a new TextBox through its engine base type.
 */
#include "text_box.h"

#include "object_factories.h"

extern "C" Lorquin::vynDefault* CreateTextBox() { return new Pirrelt::TextBox; }
