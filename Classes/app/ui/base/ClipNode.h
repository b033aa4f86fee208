// The engine node behind every view. It can clip its content to the view's box, and fading it fades all it holds.
#pragma once

#include "engine/scene/Colorable.h"
#include "engine/scene/Node.h"

#include <cstdint>

class ClipNodeDelegate {
public:
    virtual ~ClipNodeDelegate() = default;
    virtual void onEnter() {}
    virtual void onExit() {}
};

class ClipNode : public engine::Node, public engine::Colorable {
public:
    enum class ClipType { Horizontal, Vertical, Both };

    /// Set while windows are animated, so that every clip follows its node.
    static inline bool s_globalRtDirty = false;

    explicit ClipNode(ClipNodeDelegate* delegate = nullptr) : m_delegate(delegate) {}
    ClipNodeDelegate* getDelegate() const { return m_delegate; }
    void setDelegate(ClipNodeDelegate* delegate) { m_delegate = delegate; }

    /// Clips do not nest, and ignore the scale of ancestors.
    void setClipEnabled(bool enabled) { m_clipEnabled = enabled; }
    bool isClipEnabled() const { return m_clipEnabled; }
    void setClipType(ClipType type) { m_clipType = type; }
    void setClipSize(engine::Size size);
    /// The window's box that the content was cut to when it was last drawn.
    engine::Rect getClipRect() const { return scissorRect(); }

    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;

    engine::Color3B getColor() const override { return m_color; }
    void setColor(engine::Color3B color) override { m_color = color; }
    std::uint8_t getOpacity() const override { return m_opacity; }
    void setOpacity(std::uint8_t opacity) override;

private:
    static void setNodeOpacity(engine::Node& node, std::uint8_t opacity);
    void updateClipOrigin(const engine::Transform& parentToWorld);
    engine::Rect scissorRect() const;

    ClipNodeDelegate* m_delegate;
    engine::Point m_clipOrigin;
    engine::Size m_clipSize;
    ClipType m_clipType = ClipType::Both;
    engine::Color3B m_color = engine::kWhite;
    std::uint8_t m_opacity = engine::kOpaque;
    bool m_dirty = true;
    bool m_clipEnabled = false;
};
