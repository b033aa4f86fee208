// A picture across which a band of light sweeps again and again. The band is a second picture, the mask, which must
// be a file of its own and not an atlas frame.
#pragma once

#include "engine/scene/Sprite.h"

#include <string_view>

class LightScanSprite : public engine::Sprite {
public:
    LightScanSprite();
    LightScanSprite(std::string_view image, std::string_view mask);

    /// The band stands still until `startScan`.
    void initWithMask(std::string_view image, std::string_view mask);

    /// Sweeps from left to right, however the picture lies in its atlas. `speed` is in texture widths a second.
    void startScan(float speed);
    void setReverse(bool reverse) { m_reverse = reverse; }
    /// The pause after each sweep, in seconds.
    void setInterval(float seconds) { m_interval = seconds; }
    /// Stops the band and hides it.
    void reset();

    /// The band's centre, in texture coordinates.
    float getScanPosition() const { return m_position; }
    /// Drawing does this with the frame's time.
    void updateMaskMove(float dt);
    void draw(engine::Renderer& renderer, const engine::Transform& toWorld) override;

private:
    /// The picture's extent along one axis of its texture, and its size over the mask's.
    struct Span {
        float min = 0;
        float max = 0;
        float ratio = 0;

        float getStartPos() const { return min - (max - min) / ratio; }
        float getEndPos() const { return max + (max - min) / ratio; }
    };

    void initParams();
    void updateShader();
    const Span& sweptSpan() const { return isTextureRectRotated() ? m_v : m_u; }

    engine::RefPtr<engine::Sprite> m_mask;
    Span m_u;
    Span m_v;
    float m_position = 0;
    float m_speed = 0;
    float m_interval = 0;
    float m_wait = 0;
    bool m_scanning = false;
    bool m_reverse = false;
};
