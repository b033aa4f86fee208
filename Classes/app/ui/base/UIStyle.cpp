#include "app/ui/base/UIStyle.h"

#include <utility>

UIStyle* UIStyle::getInstance() {
    static UIStyle instance;
    return &instance;
}

void UIStyle::init(std::string_view path) {
    engine::parseXmlFile(path, *this);
}

bool UIStyle::getAttributes(std::string_view styleName, Attributes& attrs) const {
    const auto style = m_styles.find(styleName);
    if (style == m_styles.end())
        return false;
    attrs.addMissing(style->second);
    return true;
}

void UIStyle::startElement(std::string_view, engine::XmlAttributes attributes) {
    m_pending.addMissing(attributes);
}

void UIStyle::endElement(std::string_view name) {
    m_styles.emplace(name, std::exchange(m_pending, {}));
}
