#pragma once

// The X display the window benchmarks draw on: the one DISPLAY names, or,
// without one, a private Xvfb of their own for as long as the returned
// server lives.

#include "PrivateXServer.h"

#include <cstdlib>
#include <memory>

namespace bench {

inline std::unique_ptr<Vantor::testing::PrivateXServer> displayForBenchmark() {
    if (std::getenv("DISPLAY") != nullptr) {
        return nullptr;
    }
    auto server = std::make_unique<Vantor::testing::PrivateXServer>();
    setenv("DISPLAY", server->display().c_str(), 1);
    return server;
}

}  // namespace bench
