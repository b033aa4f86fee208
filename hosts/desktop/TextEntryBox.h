// The desktop's text dialog: shows the open text-input request over the game, with OK and Cancel buttons.
#pragma once

#include "engine/scene/Node.h"

#include <string>
#include <string_view>

namespace engine {
class Label;
}

namespace desktop {

class TextEntryBox : public engine::Node {
public:
    explicit TextEntryBox(engine::Size windowSize);

    // Brings title, text and caret up to date with the request, which has to be open.
    void refresh();
    void click(engine::Point windowPosition);

private:
    void showText(const std::string& text);

    engine::Node* m_panel;
    engine::Label* m_title;
    engine::Label* m_text;
    engine::Node* m_caret;
    std::string m_shownText;
};

} // namespace desktop
