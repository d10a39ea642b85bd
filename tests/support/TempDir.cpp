/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it with
 * everything inside when the object dies.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace test {

TempDir::TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "vorella-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer.
    if (!mkdtemp(templ.data())) throw std::runtime_error("TempDir: mkdtemp failed");
    path_ = templ;
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace test
