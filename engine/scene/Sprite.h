// A node that shows one frame of a texture. Its anchor is its centre at first.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Vertex.h"
#include "engine/scene/DrawnNode.h"

#include <string>
#include <string_view>

namespace engine {

class Sprite : public DrawnNode {
public:
    // Without a frame it has size 0 and draws only its children.
    explicit Sprite(RefPtr<SpriteFrame> frame = nullptr);

    // Each gives null when there is no such picture.
    static RefPtr<Sprite> fromFile(std::string_view name);
    static RefPtr<Sprite> fromFrameName(const std::string& name);
    static RefPtr<Sprite> fromTexture(Texture* texture);

    // For subclasses. All end in initWithTexture, and give false, changing nothing, when there is no picture.
    bool initWithFile(std::string_view name);
    bool initWithFrame(RefPtr<SpriteFrame> frame);
    virtual bool initWithTexture(Texture* texture, const Rect& rect, bool rotated);

    // Changes the picture and the content size, and nothing else.
    void setFrame(RefPtr<SpriteFrame> frame);
    SpriteFrame* getFrame() const { return m_frame.get(); }
    Texture* getTexture() const { return m_frame ? m_frame->getTexture() : nullptr; }
    Rect getTextureRect() const { return m_frame ? m_frame->getRect() : Rect(); }
    bool isTextureRectRotated() const { return m_frame && m_frame->isRotated(); }

    // Flipping mirrors the picture inside its box; the children and the anchor stay.
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);

    // In the sprite's own space, before the tint.
    const Quad& getQuad() const { return m_quad; }
    // Where the picture's pixels lie in the sprite's own space, without its trimmed margins; empty without a frame.
    const Rect& getDrawnBox() const { return m_drawnBox; }

    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    void updateQuad();

    RefPtr<SpriteFrame> m_frame;
    Quad m_quad;
    Rect m_drawnBox;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

// Which shown nodes of a subtree count towards the box of what it draws.
struct DrawnParts {
    // True for a node that is left out with all under it, such as a shadow on the ground. Null leaves out none.
    bool (*leavesOut)(const Node&) = nullptr;
    // True for a drawn node that counts. Null counts each sprite with some opacity.
    bool (*counts)(const DrawnNode&) = nullptr;
};

// For DrawnParts::counts: any drawn node with some opacity, a picture, a nine-patch, a text or a colour.
bool isSeen(const DrawnNode& node);

// The window's box around what the counted nodes of a subtree draw, the root included: a sprite's pixels without
// its trimmed margins, another drawn node's content box. Empty if none counts. Hidden nodes draw nothing.
Rect drawnBoundsOf(const Node& subtree, const DrawnParts& parts = {});

} // namespace engine
