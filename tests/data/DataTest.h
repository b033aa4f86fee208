// A data manager over an empty package, for tests that write their own files.
#pragma once

#include "data/CDatasetMgr.h"
#include "engine/io/FileSystem.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

class DataTest : public testing::Test {
protected:
    DataTest() { engine::FileSystem::instance().setPackageRoot(m_package.path()); }
    ~DataTest() override { engine::FileSystem::instance().setReadObserver({}); }

    TempFolder m_package;
    CDatasetMgr m_data;
};
