#include "support/scratch_folder.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

ScratchFolder::ScratchFolder(const std::string& name) : path_(name + "_" + std::to_string(getpid()))
{
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
