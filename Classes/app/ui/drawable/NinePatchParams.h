// The stretching centre of each nine-patch picture, in pixels.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/io/SaxParser.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

class NinePatchParams : private engine::SaxHandler {
public:
    static constexpr engine::Rect defaultRect{1, 1, 1, 1};

    static NinePatchParams* getInstance();

    /// Reads elements with a "path" and a "rect"; one without a "rect" takes that of the element before it.
    void init(std::string_view path);
    engine::Rect getParamsByPath(std::string_view path) const;

private:
    void startElement(std::string_view name, engine::XmlAttributes attributes) override;
    void endElement(std::string_view name) override;

    std::map<std::string, engine::Rect, std::less<>> m_rects;
    std::string m_currentPath;
    engine::Rect m_currentRect;
};
