#pragma once

#include <string>
#include <string_view>

class MD5Utils {
  public:
    // The MD5 digest of the UTF-8 bytes of `input` as 32 lower-case hexadecimal digits.
    static std::string GetMD5Hash(std::string_view input);
};
