/*
 * Reads animations from XML files into a map by id and answers queries from it. `LoadData` gives
 * each file its own parser, whose callbacks build one animation at a time. Frames are appended as
 * their elements open, while hit and attack rectangles gather in a pending key frame until a
 * `frame` element closes. The animation moves into the map at its closing `id` tag, so an
 * unfinished one never gets there.
 */
#include "data/CDatasetFrameDataManager.h"

#include "engine/io/SaxParser.h"
#include "util/StringUtil.h"

#include <optional>
#include <string_view>
#include <utility>

namespace {

using engine::XmlAttributes;

enum class Element { Other, Id, Frame, Hit, Attack, Rect };

// The match is exact, case included; unknown names become `Other`.
Element elementNamed(std::string_view name) {
    constexpr std::pair<std::string_view, Element> kElements[] = {
        {"id", Element::Id},         {"frame", Element::Frame}, {"hit", Element::Hit},
        {"attack", Element::Attack}, {"rect", Element::Rect},
    };
    for (const auto& [elementName, element] : kElements) {
        if (name == elementName) {
            return element;
        }
    }
    return Element::Other;
}

// The fallback stands in for an absent attribute only; a present one goes through the conversion,
// whatever its text.
int intOf(XmlAttributes attributes, std::string_view name, int fallback = 0) {
    const auto value = engine::findAttribute(attributes, name);
    return value ? StringUtil::toInt(*value) : fallback;
}

float floatOf(XmlAttributes attributes, std::string_view name, float fallback = 0) {
    const auto value = engine::findAttribute(attributes, name);
    return value ? StringUtil::toFloat(*value) : fallback;
}

// The animation's id comes from the attribute called `name`.
FrameAnmi readAnimation(XmlAttributes attributes) {
    return {.id = intOf(attributes, "name"),
            .loop = intOf(attributes, "loop") != 0,
            .linear = intOf(attributes, "linear") != 0,
            .opengl_add = intOf(attributes, "opengl_add") != 0};
}

Frame readFrame(XmlAttributes attributes) {
    // A default frame supplies the fallbacks, so they stay in step with the initial values in the
    // type itself.
    const Frame defaults;
    return {.name = std::string(engine::findAttribute(attributes, "name").value_or("")),
            .time = floatOf(attributes, "time", defaults.time),
            .xOffset = intOf(attributes, "x_offset"),
            .yOffset = intOf(attributes, "y_offset"),
            .zOffset = intOf(attributes, "z_offset"),
            .out = intOf(attributes, "out", defaults.out),
            .in = intOf(attributes, "in", defaults.in),
            .alpha = intOf(attributes, "alpha", defaults.alpha),
            .rot = intOf(attributes, "rot")};
}

engine::Rect readRect(XmlAttributes attributes) {
    return {floatOf(attributes, "x"), floatOf(attributes, "y"), floatOf(attributes, "w"), floatOf(attributes, "h")};
}

// Lives for one file, so that a file that breaks off leaves nothing half-built to the next.
class FrameFileParser : public engine::SaxHandler {
public:
    explicit FrameFileParser(CDatasetFrameDataManager::Animations& animations) : m_animations(animations) {}

    void startElement(std::string_view name, XmlAttributes attributes) override {
        const Element element = elementNamed(name);
        // A rectangle leaves the enclosing element alone, so that several in a row all land in the
        // same hit or attack list.
        if (element != Element::Rect) {
            m_enclosing = element;
        }
        if (element == Element::Id) {
            m_animation = readAnimation(attributes);
            // Drops a key frame still pending from an earlier animation, which would otherwise end
            // up in this one.
            m_keyFrame.reset();
        } else if (m_animation) {
            startInAnimation(element, attributes);
        }
    }

    void endElement(std::string_view name) override {
        const Element element = elementNamed(name);
        if (element != Element::Rect) {
            // One level is remembered, not a stack: after any closing tag but a rectangle's,
            // further rectangles are ignored until another hit or attack opens.
            m_enclosing = Element::Other;
        }
        if (!m_animation) {
            return;
        }
        if (element == Element::Id) {
            const int id = m_animation->id;
            // `try_emplace` leaves an existing entry untouched. The parsers share the map, so the
            // first definition wins across files too.
            m_animations.try_emplace(id, std::move(*m_animation));
            m_animation.reset();
        } else if (element == Element::Frame && m_keyFrame) {
            m_animation->keyFrames.push_back(std::move(*m_keyFrame));
            m_keyFrame.reset();
        }
    }

private:
    // A frame or rectangle without attributes adds nothing here, though the closing tag of such a
    // frame still completes a pending key frame.
    void startInAnimation(Element element, XmlAttributes attributes) {
        if (element == Element::Hit || element == Element::Attack) {
            openKeyFrame();
        } else if (element == Element::Frame && !attributes.empty()) {
            m_animation->frames.push_back(readFrame(attributes));
        } else if (element == Element::Rect && !attributes.empty()) {
            addRect(readRect(attributes));
        }
    }

    void openKeyFrame() {
        // Hit and attack elements before the same closing `frame` share one key frame.
        if (!m_keyFrame) {
            m_keyFrame = KeyFrame{};
        }
        // Points at the frame read last: 2 after three frames, and -1 before the first.
        m_keyFrame->frameIndex = static_cast<int>(m_animation->frames.size()) - 1;
    }

    void addRect(const engine::Rect& rect) {
        if (m_keyFrame && m_enclosing == Element::Hit) {
            m_keyFrame->hitRects.push_back(rect);
        } else if (m_keyFrame && m_enclosing == Element::Attack) {
            m_keyFrame->attackRects.push_back(rect);
        }
    }

    // Belongs to the manager and has to outlive the parser.
    CDatasetFrameDataManager::Animations& m_animations;
    Element m_enclosing = Element::Other;
    std::optional<FrameAnmi> m_animation;
    std::optional<KeyFrame> m_keyFrame;
};

} // namespace

void CDatasetFrameDataManager::insertPath(std::string path) {
    m_paths.push_back(std::move(path));
}

// A second call without unloading reads the files again but keeps the entries already in the map.
bool CDatasetFrameDataManager::LoadData() {
    for (const std::string& path : m_paths) {
        FrameFileParser parser(m_animations);
        engine::parseXmlFile(path, parser);
    }
    return true;
}

bool CDatasetFrameDataManager::UnloadData() {
    // Invalidates every pointer that `Query` has given out.
    m_animations.clear();
    return true;
}

// The pointer leads into the map. It stays valid while other entries come and go, until its own is
// removed or the map is cleared.
const FrameAnmi* CDatasetFrameDataManager::Query(int id) const {
    const auto found = m_animations.find(id);
    return found == m_animations.end() ? nullptr : &found->second;
}

void CDatasetFrameDataManager::addFrameAnim(const FrameAnmi& animation) {
    // Assigns in place, so a pointer from an earlier `Query` stays valid and sees the new
    // contents.
    m_animations.insert_or_assign(animation.id, animation);
}

void CDatasetFrameDataManager::remove(int id) {
    m_animations.erase(id);
}
