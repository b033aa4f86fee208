// What the picture drawables share: a colour, an opacity and a visual effect for each state.
#pragma once

#include "app/ui/drawable/Drawable.h"
#include "engine/scene/Colorable.h"

#include <cstdint>

struct ImageSelector {
    enum class Selector { None, Normal, Light, SuperLight, Gray, Dark, Outline, Invisible, Add, Multiply };
};

class DrawableBaseImage : public Drawable {
public:
    using Effect = ImageSelector::Selector;

    engine::Color3B getColor() const { return m_color; }
    void setColor(engine::Color3B color);
    std::uint8_t getOpacity() const { return m_opacity; }
    void setOpacity(std::uint8_t opacity);
    void setBlendFunc(engine::BlendFunc blend);

    /// At first a picture lights up while pressed or selected, and is grey while disabled.
    void setStateEffect(DrawableState state, Effect effect);
    Effect getCurrentEffect() const { return m_currentEffect; }
    virtual bool supports(Effect effect) const { return effect != Effect::Outline; }

    /// The node that shows the picture, and its colour and blending; all null without a picture.
    engine::Node* getNode() const { return m_picture.get(); }
    engine::Colorable* getRGBAProtocol() const;
    engine::Blendable* getBlendProtocol() const;
    void useShaderProgram(engine::ShaderProgram* program);

protected:
    using Drawable::Drawable;

    void onStateChanged(DrawableState state) override;
    /// Replaces the node that shows the picture, and gives it the drawable's colour, opacity, size and effect.
    void setPicture(engine::RefPtr<engine::Node> picture);
    void resetLook();

private:
    friend class DrawableHelper;

    static constexpr PerState<Effect> kDefaultEffects{{Effect::Normal, Effect::Light, Effect::Gray, Effect::Light}};

    engine::RefPtr<engine::Node> m_picture;
    PerState<Effect> m_stateEffects = kDefaultEffects;
    Effect m_currentEffect = Effect::None;
    engine::ShaderProgram* m_defaultProgram = nullptr;
    engine::Color3B m_color = engine::kWhite;
    std::uint8_t m_opacity = engine::kOpaque;
};
