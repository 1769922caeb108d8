// The folder where an installed player keeps its plug-ins: searched after the
// game folder and the program's folder.

#include <quenmoor/plugin_modules.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <lorquin/os/program_folder.h>

#include "tests/runner_fixture.h"

namespace Quenmoor::Testing {
namespace {

class PluginLibraryFolderTest : public RunnerTest {
protected:
    // A program folder without plug-ins and a library folder with B.
    void SetUp() override {
        RunnerTest::SetUp();
        std::filesystem::create_directories("program");
        std::filesystem::create_directories("lib/quenmoor");
        std::filesystem::copy_file(Lorquin::ProgramFolder() + "/TestPluginB.so",
                                   "lib/quenmoor/TestPluginB.so");
        program_ = folder_.Path() + "/program";
        library_ = folder_.Path() + "/lib/quenmoor";
    }

    std::string program_;
    std::string library_;
};

TEST_F(PluginLibraryFolderTest, APlugInOnlyInTheLibraryFolderIsLoaded) {
    PluginModules modules(program_, library_);
    EXPECT_TRUE(modules.Load("TestPluginB.dll"));
    EXPECT_EQ(modules.Count(), 1);
}

TEST_F(PluginLibraryFolderTest, WithoutALibraryFolderItIsNotFound) {
    PluginModules modules(program_, "");
    EXPECT_FALSE(modules.Load("TestPluginB.dll"));
    EXPECT_EQ(modules.Count(), 0);
}

TEST_F(PluginLibraryFolderTest, TheGameFolderStillComesFirst) {
    // The game's own copy is a different plug-in under the same name: the one
    // loaded says which folder won.
    std::filesystem::copy_file(Lorquin::ProgramFolder() + "/TestPluginA.so", "TestPluginB.so");
    PluginModules modules(program_, library_);
    ASSERT_TRUE(modules.Load("TestPluginB.dll"));
    EXPECT_EQ(EventsEndingWith(".load"), std::vector<std::string>{"A.load"});
}

TEST_F(PluginLibraryFolderTest, ANameLeavingTheFoldersIsRefusedWithoutLookingFurther) {
    PluginModules modules(program_, library_);
    EXPECT_FALSE(modules.Load("..\\lib\\quenmoor\\TestPluginB.dll"));
    EXPECT_EQ(modules.Count(), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "..\\lib\\quenmoor\\TestPluginB.dll");
}

}  // namespace
}  // namespace Quenmoor::Testing
