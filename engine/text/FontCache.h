// Keeps each font of one kind for the life of the process. A failure is kept too, so that it is logged only once.
#pragma once

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

template <class FontType>
FontType* findOrOpenFont(std::string_view file, std::unique_ptr<FontType> (*open)(std::string_view)) {
    static Immortal<std::map<std::string, std::unique_ptr<FontType>, std::less<>>> fonts;
    auto found = fonts->find(file);
    if (found == fonts->end()) {
        found = fonts->emplace(file, open(file)).first;
        if (!found->second)
            logError("font {} is missing or damaged", file);
    }
    return found->second.get();
}

} // namespace engine
