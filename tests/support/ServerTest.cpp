/*
 * Starts the server on the first call of server(), which fixes the content folder; tables replaced
 * before that go into a temporary copy.
 */
#include "tests/support/ServerTest.h"

#include "engine/core/Clock.h"

#include <fmt/core.h>

#include <filesystem>
#include <system_error>

ServerTest::ServerTest() {
    engine::Clock::freeze();
}

void ServerTest::replaceTable(std::string_view name, std::string_view csv) {
    // Copied for the first table only, so a second replacement keeps the first.
    if (!m_changedContent) {
        std::error_code ignored;
        std::filesystem::copy("content/csv", m_changedContent.emplace().path("csv"), ignored);
    }
    m_changedContent->write(fmt::format("csv/{}.csv", name), csv);
}

devserver::Server& ServerTest::server() {
    if (!m_server) {
        m_server = devserver::Server::start(
            {.contentFolder = m_changedContent ? m_changedContent->path() : "content", .recordMessages = true});
    }
    return *m_server;
}
