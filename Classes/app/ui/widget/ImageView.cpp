#include "app/ui/widget/ImageView.h"

#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"
#include "app/ui/drawable/DrawableFactory.h"
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/widget/DrawableSlot.h"

#include <algorithm>

namespace {

constexpr int kImageZ = 0;

constexpr AttributeChoice<ImageView::Scale> kScales[] = {
    {"both", ImageView::Scale::Both},
    {"fit", ImageView::Scale::Fit},
    {"own", ImageView::Scale::Own},
    {"as_width", ImageView::Scale::AsWidth},
    {"as_height", ImageView::Scale::AsHeight},
};

constexpr AttributeChoice<engine::Point> kAnchors[] = {
    {"left_bottom", {0, 0}},  {"left_top", {0, 1}},  {"center", engine::kAnchorCenter},
    {"right_bottom", {1, 0}}, {"right_top", {1, 1}},
};

} // namespace

ImageView::ImageView(GameContext* context) : ImageView(context, {}) {}

ImageView::ImageView(GameContext* context, const Attributes& attrs)
    : View(context, attrs), m_scale(attrs.getChoice(XmlParams::kScale, kScales).value_or(Scale::Fit)),
      m_anchor(attrs.getChoice(XmlParams::kAnchor, kAnchors).value_or(engine::kAnchorCenter)) {
    if (const std::string* image = attrs.find(XmlParams::kImage))
        setImage(DrawableFactory::parseFromString(context, *image), true);
    if (const auto opacity = attrs.getInt(XmlParams::kOpacity))
        setOpacity(static_cast<std::uint8_t>(*opacity));
}

void ImageView::setImage(Drawable* image, bool relayout) {
    replaceDrawable(*this, m_image, image, kImageZ);
    if (relayout) {
        requestLayout(true);
    } else if (isMeasured()) {
        fitImage();
        showState(m_image, getState());
    }
}

void ImageView::setImage(std::string_view path, bool relayout) {
    // The old picture goes first, so that a list refilling this view can be handed the same drawable again.
    replaceDrawable(*this, m_image, nullptr, kImageZ);
    setImage(DrawableImage::create(getContext(), path), relayout);
}

void ImageView::setScale(Scale scale) {
    m_scale = scale;
    requestLayout(true);
}

void ImageView::setOpacity(std::uint8_t opacity) {
    if (DrawableImage* picture = getPicture())
        picture->setOpacity(opacity);
}

std::uint8_t ImageView::getOpacity() const {
    const DrawableImage* picture = getPicture();
    return picture ? picture->getOpacity() : engine::kTransparent;
}

void ImageView::setBlendFunc(engine::BlendFunc blend) {
    if (DrawableImage* picture = getPicture())
        picture->setBlendFunc(blend);
}

void ImageView::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    measureAround(naturalSizeOf(m_image), widthMode, width, heightMode, height);
}

void ImageView::onLayout(float /*x*/, float /*y*/, float /*width*/, float /*height*/) {
    fitImage();
}

void ImageView::onStateChanged(DrawableState state) {
    showState(m_image, state);
}

DrawableImage* ImageView::getPicture() const {
    return dynamic_cast<DrawableImage*>(m_image);
}

engine::Size ImageView::scaledImageSize() const {
    const engine::Size natural = naturalSizeOf(m_image);
    if (m_scale == Scale::Both)
        return {getWidth(), getHeight()};
    if (natural.isEmpty())
        return {};
    const float byWidth = (getWidth() - getPadding().horizontal()) / natural.width;
    const float byHeight = (getHeight() - getPadding().vertical()) / natural.height;
    switch (m_scale) {
    case Scale::Fit: return natural * std::min(byWidth, byHeight);
    case Scale::AsWidth: return natural * byWidth;
    case Scale::AsHeight: return natural * byHeight;
    default: return natural;
    }
}

void ImageView::fitImage() {
    if (!m_image)
        return;
    const engine::Size size = scaledImageSize();
    const engine::Point corner((getWidth() - size.width) * m_anchor.x, (getHeight() - size.height) * m_anchor.y);
    placeDrawable(*m_image, {corner, size});
}
