/*
 * Tests that the engine's shared variables (flag word, data and text tables, buffer and pending
 * jump) each exist once per process. The accessors return references to the same variables,
 * nothing is published until a test does so, and a module loaded with dlopen changes the very
 * variables this program reads.
 */
#include <lorquin/shared_state.h>

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

TEST(SharedStateTest, AccessorsHandOutTheEngineVariablesThemselves) {
    EXPECT_EQ(&GetFlagList(), &GetFlagList());
    EXPECT_EQ(&GetDataList(), &GetDataList());
    EXPECT_EQ(&GetTextListSize(), &GetTextListSize());
    EXPECT_EQ(GetBuffer(), GetBuffer());

    // The pending jump keeps the pointer: a later change of the text is seen.
    char label[] = "*first";
    // The pending jump stores the pointer itself, so the strcpy below shows through it.
    SetScriptIndex(label);
    EXPECT_EQ(GetScriptIndex(), label);
    std::strcpy(label, "*other");
    EXPECT_STREQ(GetScriptIndex(), "*other");
    GetScriptIndex() = nullptr;
    EXPECT_EQ(GetScriptIndex(), nullptr);
}

TEST(SharedStateTest, NothingIsPublishedAtLoad) {
    EXPECT_EQ(GetFlagList().flags, 0u);
    EXPECT_EQ(GetDataList(), nullptr);
    EXPECT_EQ(GetDataListSize(), 0);
    EXPECT_EQ(GetTextList(), nullptr);
    EXPECT_EQ(GetTextListSize(), 0);
}

struct ModuleCloser {
    void operator()(void* handle) const { dlclose(handle); }
};

// RTLD_LOCAL keeps the module's symbols out of the global scope, so agreement shows one shared
// copy rather than a lookup by name.
TEST(SharedStateTest, OneCopyPerProcessAcrossLoadedModules) {
    GetFlagList().flags = Lorquin::FLAG_END;
    std::int32_t table[4] = {};
    GetDataList() = table;
    GetDataListSize() = 4;

    std::unique_ptr<void, ModuleCloser> module(dlopen(LORQUIN_TEST_MODULE, RTLD_NOW | RTLD_LOCAL));
    ASSERT_NE(module, nullptr) << dlerror();
    using ChangeFunction = void (*)();
    auto change = reinterpret_cast<ChangeFunction>(dlsym(module.get(), "ChangeSharedState"));
    ASSERT_NE(change, nullptr) << dlerror();
    change();

    EXPECT_EQ(GetFlagList().flags, Lorquin::FLAG_END | Lorquin::FLAG_SORT);
    ASSERT_NE(GetScriptIndex(), nullptr);
    EXPECT_STREQ(GetScriptIndex(), "*from_module");
    EXPECT_EQ(table[0], 1234);

    // The module closes when this test ends, so the pointer into its label must be cleared first;
    // the other resets keep the next test's starting state empty.
    GetScriptIndex() = nullptr;  // the label lives in the module
    GetDataList() = nullptr;
    GetDataListSize() = 0;
    GetFlagList().flags = 0;
}

}  // namespace
