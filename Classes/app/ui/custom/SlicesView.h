// The banner that announces a town, a boss or a tower floor. It is cut into three strips, which slide in from
// alternate sides and meet at the middle of the view's bottom edge.
#pragma once

#include "app/ui/base/View.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

/// A node that draws only inside a rectangle of the window.
class ScissiorNode : public engine::Node {
public:
    void setClipRect(const engine::Rect& rect) { m_clipRect = rect; }
    const engine::Rect& getClipRect() const { return m_clipRect; }
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;

private:
    engine::Rect m_clipRect;
};

class SlicesView : public View {
public:
    enum class PlayType { SlideIn, Twinkle, Stay, FadeOut, SlideOut, Hide };

    explicit SlicesView(GameContext* context);
    SlicesView(GameContext* context, const Attributes& attrs);

    /// The size of the backing, in sizes of the picture. Both apply to the next picture that is set.
    void setBackingWidthFactor(float factor) { m_backingWidthFactor = factor; }
    void setBackingHeightFactor(float factor) { m_backingHeightFactor = factor; }

    /// `backPath` is a nine-patch.
    void setImage(std::string_view imagePath, std::string_view backPath);
    void setTowerFloor(int floor);

    /// The three steps before the banner hides; at first it slides in, twinkles and slides out.
    void setPlayType(PlayType first, PlayType second, PlayType third);
    void play();
    /// Hides the banner at once, wherever it is.
    void finish();
    bool isPlaying() const { return m_stepIndex && *m_stepIndex < m_steps.size(); }

    void doUpdate(float dt) override;

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;

private:
    using PictureMaker = std::function<engine::RefPtr<engine::Node>()>;

    void makeStrips(const PictureMaker& makePicture, std::string_view backPath, engine::Size pictureSize);
    float offScreenX(std::size_t index) const;
    void updatePositions();
    void updateClips();
    /// Both answer how long the step takes.
    float runStep(PlayType step);
    float slide(bool in);

    std::vector<engine::RefPtr<ScissiorNode>> m_strips;
    std::vector<PlayType> m_steps{PlayType::SlideIn, PlayType::Twinkle, PlayType::SlideOut, PlayType::Hide};
    std::optional<std::size_t> m_stepIndex;
    float m_untilNextStep = 0;
    float m_backingWidthFactor = 3.5f;
    float m_backingHeightFactor = 2;
};
