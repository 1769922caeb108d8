/*
 * Builds a script from in-memory text through LoadText, failing the test when it returns false.
 */
#include <lorquin/testing/script_text.h>

#include <gtest/gtest.h>

namespace Lorquin::Testing {

ScriptText::ScriptText(std::string_view source) : vynDecode(nullptr) {
    EXPECT_TRUE(LoadText(source)) << "no room for a script of " << source.size() << " bytes";
}

}  // namespace Lorquin::Testing
