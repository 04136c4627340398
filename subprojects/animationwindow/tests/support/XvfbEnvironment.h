#pragma once

#include "PrivateXServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Vantor::testing {

// The private X server of a GUI test binary: started before its first test,
// with DISPLAY pointing at it, and stopped after its last one.
class XvfbEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    // ":N" of the running server, empty before SetUp.
    static const std::string& display();

private:
    std::unique_ptr<PrivateXServer> server;
};

}  // namespace Vantor::testing
