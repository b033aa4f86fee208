// The frames of the loaded atlases, by picture name. Frame thread only.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Loads the atlas's texture if need be; adding an atlas again changes nothing. False, with no frame added, for
    // a damaged atlas, which is logged, and for a missing ".plist" file, which is not: many pictures have none.
    bool addAtlas(std::string_view plistName);
    // Frames in use live on with their users. The texture stays in its own cache.
    void removeAtlas(std::string_view plistName);
    void removeAll();

    // Borrowed; null when no loaded atlas has it. Of several that have, the first added counts.
    SpriteFrame* find(const std::string& name) const;

private:
    struct Atlas {
        std::string plistName;
        std::vector<std::pair<std::string, RefPtr<SpriteFrame>>> frames;
    };

    void index(const Atlas& atlas);

    std::vector<Atlas> m_atlases;
    std::unordered_map<std::string, SpriteFrame*> m_frames;
};

} // namespace engine
