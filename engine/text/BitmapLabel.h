// UTF-8 text in the glyphs of a ".fnt" picture font, left-aligned; anchored at its centre at first.
#pragma once

#include "engine/render/Vertex.h"
#include "engine/scene/DrawnNode.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BitmapFont;

class BitmapLabel : public DrawnNode {
public:
    // A font that does not load is logged once; its labels have size 0. Characters that it lacks are left out.
    BitmapLabel(std::string text, std::string_view fontFile);

    const std::string& getText() const { return m_text; }
    void setText(std::string text);
    void setFont(std::string_view fontFile);

    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    void layOut();

    std::string m_text;
    const BitmapFont* m_font;
    std::vector<Quad> m_quads;
};

} // namespace engine
