/*
 * Reads an XML list into a map from picture path to stretching centre, carrying the current path
 * and rectangle from an element's start to its end.
 */
#include "app/ui/drawable/NinePatchParams.h"

#include "util/StringUtil.h"

#include <vector>

NinePatchParams* NinePatchParams::getInstance() {
    static NinePatchParams instance;
    return &instance;
}

void NinePatchParams::init(std::string_view path) {
    engine::parseXmlFile(path, *this);
}

engine::Rect NinePatchParams::getParamsByPath(std::string_view path) const {
    const auto entry = m_rects.find(path);
    return entry == m_rects.end() ? defaultRect : entry->second;
}

void NinePatchParams::startElement(std::string_view, engine::XmlAttributes attributes) {
    if (const auto path = engine::findAttribute(attributes, "path"))
        m_currentPath = *path;

    std::vector<std::string> numbers;
    StringUtil::splitstr(engine::findAttribute(attributes, "rect").value_or(""), ',', numbers);
    if (numbers.size() == 4) {
        m_currentRect = {StringUtil::toFloat(numbers[0]), StringUtil::toFloat(numbers[1]),
                         StringUtil::toFloat(numbers[2]), StringUtil::toFloat(numbers[3])};
    }
}

void NinePatchParams::endElement(std::string_view) {
    // `emplace` keeps the first rectangle of a path that is listed twice. The end of an enclosing
    // element finds the last path still current and already stored, so it changes nothing.
    m_rects.emplace(m_currentPath, m_currentRect);
}
