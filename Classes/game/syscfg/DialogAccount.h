// Lists the device's Google accounts for the player to pick one. Its scene deletes it once it has been dismissed.
#pragma once

#include "app/Dialog.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class DialogAccount : public Dialog {
public:
    DialogAccount(GameScene* scene, std::string_view title, std::function<void(const std::string& name)> onPicked);

private:
    std::vector<std::string> m_names;
};
