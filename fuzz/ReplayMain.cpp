// Feeds every file of the given folders (or the given files) to the fuzz entry once.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Resolved at link time by the fuzz target built together with this main.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
// Binary mode keeps the bytes exactly as stored. An empty file, or one that cannot be opened,
// still reaches the entry, with size 0.
void RunFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}
}  // namespace

int main(int argc, char** argv) {
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path p(argv[i]);
        if (std::filesystem::is_directory(p)) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(p)) {
                if (e.is_regular_file()) {
                    RunFile(e.path());
                    ++files;
                }
            }
        } else if (std::filesystem::exists(p)) {
            // A path that does not exist is skipped and not counted.
            RunFile(p);
            ++files;
        }
    }
    std::printf("replayed %d inputs\n", files);
    // The exit code does not depend on the count; a failed check aborts the process before this
    // point.
    return 0;
}
