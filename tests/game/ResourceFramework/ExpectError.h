/*
 * Runs a call that must throw and checks both the category of the exception and its exact text;
 * failures are non-fatal, so a table of cases runs to its end.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "game/ResourceFramework/NullObjectError.h"

namespace test {

enum class ErrorKind { Argument, General, NullObject };

// Expects `call` to raise an error of `kind` whose message is exactly `message`.
inline void ExpectError(const std::function<void()>& call, ErrorKind kind,
                        const std::string& message) {
    // NullObjectError is matched first, so it keeps its own kind even if it derives from a type
    // caught below.
    try {
        call();
        ADD_FAILURE() << "no error; expected: " << message;
    } catch (const ResourceFramework::NullObjectError& e) {
        EXPECT_EQ(kind, ErrorKind::NullObject) << e.what();
        EXPECT_EQ(e.what(), message);
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(kind, ErrorKind::Argument) << e.what();
        EXPECT_EQ(e.what(), message);
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(kind, ErrorKind::General) << e.what();
        EXPECT_EQ(e.what(), message);
    }
}

}  // namespace test
