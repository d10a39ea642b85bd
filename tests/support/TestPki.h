#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test {

// Certificates made for one test run, written as PEM files into `dir`:
//   ca.pem           the authority the client is told to trust
//   server.pem/.key  a certificate for 127.0.0.1 and localhost, signed by ca.pem
//   misnamed.pem/.key  signed by ca.pem, but for another host name only
//   other-ca.pem     an authority that signed none of these
struct TestPki {
    explicit TestPki(const std::filesystem::path& dir);

    std::string ca, server, serverKey, misnamed, misnamedKey, otherCa;
};

}  // namespace test
