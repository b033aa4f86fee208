// Cuts the guild module's lists into the pages that its windows show.
#pragma once

#include "logic/logicGuild/GuildLogic.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace guild {

constexpr int pagesFor(std::size_t entries) {
    return (static_cast<int>(entries) + GuildLogic::kPageSize - 1) / GuildLogic::kPageSize;
}

// From 1. Empty for a page that is not there.
template <class Entry>
std::span<const Entry> pageOf(const std::vector<Entry>& list, int page) {
    if (page < 1 || page > pagesFor(list.size())) {
        return {};
    }
    const auto rest = std::span(list).subspan(static_cast<std::size_t>(page - 1) * GuildLogic::kPageSize);
    return rest.first(std::min<std::size_t>(rest.size(), GuildLogic::kPageSize));
}

} // namespace guild
