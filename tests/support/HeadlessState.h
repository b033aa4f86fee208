// What the source files of HeadlessGame share.
#pragma once

#include "app/AppDelegate.h"
#include "engine/core/Subscription.h"
#include "hosts/desktop/Window.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <map>
#include <mutex>

struct HeadlessGame::State {
    TempFolder writable;
    TempFolder extraContent;
    bool hasExtraContent = false;
    std::unique_ptr<desktop::Window> window;
    std::filesystem::path gallery = "gallery";
    std::unique_ptr<AppDelegate> application;

    std::map<int, engine::Point> fingers;
    std::vector<std::string> toasts;
    std::vector<std::string> sounds;
    std::mutex errorsMutex;
    std::map<std::string, bool> expectedErrors; // to whether it has come
    bool errorsAllowed = false;
    std::vector<engine::Subscription> observers;

    void onError(std::string_view text);
};

// For a failure after which nothing that a test goes on to do makes sense.
[[noreturn]] void giveUp(std::string_view reason);
void failAt(const HeadlessGame::Where& where, std::string_view reason);
std::string withoutColorMarks(std::string_view text);
