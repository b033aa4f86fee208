/*
 * Builds the action tree from the leaves up while the file is read. A start tag pushes an open
 * element, and its end tag pops it, builds the action and hands it to the parent now on top of the
 * stack; with the stack empty, it becomes the result.
 */
#include "app/animation/AnimInflater.h"

#include "engine/core/Log.h"
#include "util/Assert.h"

#include <utility>

engine::ActionPtr AnimInflater::parseXML(std::string_view path) {
    if (!engine::parseXmlFile(path, *this)) {
        engine::logError("cannot read the action file {}", path);
    }
    // A file that breaks off midway leaves elements open, which must not become parents in the
    // next parse.
    m_openElements.clear();
    return std::exchange(m_result, nullptr);
}

void AnimInflater::startElement(std::string_view, engine::XmlAttributes attributes) {
    m_openElements.push_back({AnimParser::Parameters::read(attributes), {}});
}

void AnimInflater::endElement(std::string_view name) {
    OpenElement element = std::move(m_openElements.back());
    m_openElements.pop_back();

    const auto kind = AnimParser::kindOf(name);
    GAME_ASSERT(kind.has_value());
    if (!kind) {
        return;
    }
    engine::ActionPtr action = AnimParser::parse(*kind, element.parameters, std::move(element.children));
    if (m_openElements.empty()) {
        m_result = std::move(action);
    } else if (action) {
        m_openElements.back().children.push_back(std::move(action));
    }
}
