/*
 * Ties a directory's life to an object: construction deletes what an earlier process with the same
 * id left at that path, so the folder starts empty.
 */
#include "support/scratch_folder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

ScratchFolder::ScratchFolder(const std::string& name) : path_(name + "_" + std::to_string(getpid()))
{
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

std::string ScratchFolder::write(const std::string& name, const std::string& bytes) const
{
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the caller gets the path.
    std::ofstream(file(name), std::ios::binary) << bytes;
    return file(name);
}

ScratchFolder::~ScratchFolder()
{
    // With the error_code overload a failed removal is reported here instead of thrown out of the
    // destructor, which would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
