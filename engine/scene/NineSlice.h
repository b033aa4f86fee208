// A picture that stretches to the node's content size while its borders keep theirs. It starts at its natural
// size, anchored at its centre. All nine pieces are this one node, and take its colour, blend and program.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Vertex.h"
#include "engine/scene/DrawnNode.h"

#include <string_view>
#include <vector>

namespace engine {

class NineSlice : public DrawnNode {
public:
    static constexpr Rect kDefaultCenter{1, 1, 1, 1};

    // `frame` must not be null. `center` is the part that stretches, in pixels from the texture's top-left
    // corner: the frame's corner plus the left and top borders, which change places for a rotated frame.
    explicit NineSlice(RefPtr<SpriteFrame> frame, const Rect& center = kDefaultCenter);
    // An empty `rect` is the whole picture. Null when the file does not load.
    static RefPtr<NineSlice> fromFile(std::string_view name, const Rect& rect, const Rect& center = kDefaultCenter);

    Size getOriginalSize() const { return m_frame->getSize(); }

    // Borders that do not fit are squeezed in proportion.
    void setContentSize(Size size) override;
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    void slice();

    RefPtr<SpriteFrame> m_frame;
    Rect m_center; // In the frame's own space.
    std::vector<Quad> m_quads;
    bool m_stale = true;
};

} // namespace engine
