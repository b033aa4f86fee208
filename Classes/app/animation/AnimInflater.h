// Turns an action file into one engine action: each element is an action, and the root is the one that runs.
#pragma once

#include "app/animation/AnimParser.h"
#include "engine/io/SaxParser.h"

#include <string_view>
#include <vector>

class AnimInflater : private engine::SaxHandler {
public:
    // Null when the file is missing or builds nothing.
    engine::ActionPtr parseXML(std::string_view path);

private:
    struct OpenElement {
        AnimParser::Parameters parameters;
        std::vector<engine::ActionPtr> children;
    };

    void startElement(std::string_view name, engine::XmlAttributes attributes) override;
    void endElement(std::string_view name) override;

    std::vector<OpenElement> m_openElements;
    engine::ActionPtr m_result;
};
