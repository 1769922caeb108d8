/*
 * Changes the current directory for the object's lifetime; a failed move in fails the running
 * test, and a failed move back is silently dropped.
 */
#include <lorquin/testing/current_folder.h>

#include <filesystem>
#include <system_error>

#include <gtest/gtest.h>

namespace Lorquin::Testing {

CurrentFolder::CurrentFolder(const std::string& folder) {
    std::error_code error;
    previous_ = std::filesystem::current_path(error).string();
    std::filesystem::current_path(folder, error);
    EXPECT_FALSE(error) << "could not move into " << folder << ": " << error.message();
}

CurrentFolder::~CurrentFolder() {
    std::error_code ignored;
    // The error code keeps the destructor from throwing.
    std::filesystem::current_path(previous_, ignored);
}

}  // namespace Lorquin::Testing
