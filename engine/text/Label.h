// UTF-8 text in a TrueType font, left-aligned and broken only at line breaks; anchored at its centre at first.
// Making one only measures the text. Glyphs are rasterised when it is drawn, at the size it has on the screen.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Vertex.h"
#include "engine/scene/DrawnNode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;
struct GlyphStyle;

// The content size is the text's, without stroke and shadow. An empty text is one line high, and a line break at
// the very end adds no line. The node's colour multiplies text, stroke and shadow alike.
class Label : public DrawnNode {
public:
    struct Stroke {
        float size = 1;
        Color4B color;
    };

    struct Shadow {
        Point offset; // y points up.
        float blur = 0;
        Color4B color;
    };

    // A font that does not load is logged once; its labels have no width and draw nothing.
    Label(std::string text, std::string_view fontFile, float fontSize);

    // The width that a label of this text has. The widths of the pieces of a line add up to the line's.
    static float measureWidth(std::string_view text, std::string_view fontFile, float fontSize);

    const std::string& getText() const { return m_text; }
    void setText(std::string text);
    float getFontSize() const { return m_fontSize; }

    // The colour of the letters alone; white at first.
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return m_textColor; }
    void setStroke(std::optional<Stroke> stroke);
    void setShadow(std::optional<Shadow> shadow);
    const std::optional<Stroke>& getStroke() const { return m_stroke; }
    const std::optional<Shadow>& getShadow() const { return m_shadow; }

    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    struct Run {
        RefPtr<Texture> page;
        std::vector<Quad> quads;
    };

    void measure();
    float chooseRasterScale(float screenScale);
    void buildMesh(float scale);
    void appendGlyphs(const GlyphStyle& style, Point pixelOffset, Color4B color);

    std::string m_text;
    Font* m_font;
    float m_fontSize;
    Color4B m_textColor = kNoTint;
    std::optional<Stroke> m_stroke;
    std::optional<Shadow> m_shadow;

    std::vector<Run> m_mesh; // In pixels, from the top-left corner of the text.
    float m_meshScale = 0;   // Pixels to a point; 0 when the mesh has to be built.
    float m_lastScreenScale = 0;
    std::uint64_t m_meshContext = 0; // Its glyphs went with a lost context when this differs.
};

} // namespace engine
