/*
 * Lists the text sub-command words with their TextKeyword values; the null row closes the search.
 */
#include "text/text_keywords.h"

namespace Pirrelt {

const Lorquin::CompType TextKeywords[] = {
    {"text_set", TEXT_SET},     {"text_add", TEXT_ADD},
    {"text_size", TEXT_SIZE},   {"text_line", TEXT_LINE},
    {"text_color", TEXT_COLOR}, {"text_shadow", TEXT_SHADOW},
    {"box_size", BOX_SIZE},     {nullptr, 0},
};

}  // namespace Pirrelt
