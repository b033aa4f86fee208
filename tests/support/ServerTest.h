// The fixture for testing the development server without a game: the sample content, a clock that stands still and
// a recording message log.
#pragma once

#include "devserver/core/Server.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string_view>

class ServerTest : public testing::Test {
protected:
    ServerTest();

    // Puts these rows in place of a table of the sample content. Call it before server().
    void replaceTable(std::string_view name, std::string_view csv);

    // Starts on first use.
    devserver::Server& server();
    devserver::Role& veteran() { return server().accounts().veteran(); }

private:
    std::optional<TempFolder> m_changedContent;
    std::unique_ptr<devserver::Server> m_server;
};
