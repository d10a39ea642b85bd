// Fuzzes the reader of the resource manager's three manifest tables. The input is cut into the
// three tables: two little-endian u16 lengths give the sizes of "Resource.bytes" and
// "Bundle.bytes"; what is left is "Dependency.bytes".
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "game/ResourceFramework/ResourceTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const std::span<const std::uint8_t> input(data, size);
    const std::size_t first = std::min<std::size_t>(input[0] | (input[1] << 8), size - 4);
    const std::size_t second = std::min<std::size_t>(input[2] | (input[3] << 8), size - 4 - first);
    std::string error;
    ResourceFramework::ReadResourceTables(input.subspan(4, first), input.subspan(4 + first, second),
                                          input.subspan(4 + first + second), error);
    return 0;
}
