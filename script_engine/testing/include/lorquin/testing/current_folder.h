#pragma once

// Makes a folder the current directory and goes back to the previous one
// when the object goes, whatever the test did in between: scripts, pictures
// and archives are read relative to the current directory.

#include <string>

namespace Lorquin::Testing {

class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::string previous_;
};

}  // namespace Lorquin::Testing
