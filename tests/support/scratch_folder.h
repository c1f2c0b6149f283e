// A folder of the test process's own for the files a test writes, "<name>_<pid>" under the
// working folder: ctest runs the tests side by side, each in a process of its own, and files
// at fixed names would be written and removed under one another's feet.
#pragma once

#include <string>

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);  // made empty
    ~ScratchFolder();                                 // removed with all it holds
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file of these bytes into the folder and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};
