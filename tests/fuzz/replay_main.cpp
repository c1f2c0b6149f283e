// Runs a fuzz target over given files and folders of files, once each, for builds without
// libFuzzer: the regression inputs and the seed corpus become ordinary tests.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Gathers the input paths first, then passes each file's bytes to the linked target within one
// process, so a target that aborts ends the run at that input. The exit code is 1 when there is
// nothing to run or a file cannot be opened.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv)
{
    // The weak symbol is null when the target defines no initializer.
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int index = 1; index < argc; ++index) {
        if (fs::is_directory(argv[index])) {
            for (const fs::directory_entry& entry : fs::directory_iterator(argv[index]))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        } else {
            // A path that does not exist also lands here and fails when opened.
            inputs.emplace_back(argv[index]);
        }
    }
    // An empty folder must not pass as a successful run.
    if (inputs.empty()) {
        std::fprintf(stderr, "%s: no inputs\n", argv[0]);
        return 1;
    }
    for (const fs::path& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], input.c_str());
            return 1;
        }
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("%zu inputs ran\n", inputs.size());
    return 0;
}
