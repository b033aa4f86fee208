// Loads the three tables behind layouts and drawables: layout ids, nine-patch centres and styles.
#pragma once

#include <string_view>

class ResourceManager {
public:
    static constexpr std::string_view uiStyleXml = "style/ui_style.xml";
    static constexpr std::string_view ninePatchXml = "nine_patch_params.xml";

    static void init();
};
