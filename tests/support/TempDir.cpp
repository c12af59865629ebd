/*
 * Makes a uniquely named folder and deletes it on destruction; if mkdtemp fails, the system's
 * temporary folder stands in and is never deleted.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <string>

namespace testing_support {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quor-test-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data()))
        path_ = made;
    else
        path_ = std::filesystem::temp_directory_path();
}

TempDir::~TempDir()
{
    std::error_code ec;
    if (path_ != std::filesystem::temp_directory_path())
        std::filesystem::remove_all(path_, ec);
}

} // namespace testing_support
