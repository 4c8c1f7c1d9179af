#pragma once
// The preference stores a test runs on: the memory store and SQLite in a temp directory of
// the test's own, each with a quiet log whose lines the test can read.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/services/Log.h"
#include "platform/services/PrefStore.h"
#include "support/Sandbox.h"

struct PrefBackend {
    const char* name;
    std::function<std::unique_ptr<PrefStore>(const TestTempDir&)> open;
};

class PrefBackendTest : public ::testing::TestWithParam<PrefBackend> {
protected:
    void SetUp() override {
        Debug::EchoToStderr(false);
        store_ = GetParam().open(dir_);
    }
    void TearDown() override { Debug::EchoToStderr(true); }
    TestTempDir dir_;
    LogCapture log_;
    std::unique_ptr<PrefStore> store_;
};

inline auto PrefBackends() {
    return ::testing::Values(
        PrefBackend{"Memory", [](const TestTempDir&) { return MakeMemoryPrefStore(); }},
        PrefBackend{"Sqlite",
                    [](const TestTempDir& d) { return OpenSqlitePrefStore(d.path("prefs.db")); }});
}

inline std::string PrefBackendName(const ::testing::TestParamInfo<PrefBackend>& info) {
    return info.param.name;
}
