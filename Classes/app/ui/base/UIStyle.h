// The named attribute sets that a layout element can take over with its "style" attribute.
#pragma once

#include "app/ui/base/Attributes.h"
#include "engine/io/SaxParser.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

class UIStyle : private engine::SaxHandler {
public:
    static UIStyle* getInstance();

    /// Every element of the file defines the style named by its tag. A name keeps its first definition.
    void init(std::string_view path);
    /// Adds the style's attributes that `attrs` lacks. False when there is no such style.
    bool getAttributes(std::string_view styleName, Attributes& attrs) const;

private:
    void startElement(std::string_view name, engine::XmlAttributes attributes) override;
    void endElement(std::string_view name) override;

    Attributes m_pending;
    std::map<std::string, Attributes, std::less<>> m_styles;
};
