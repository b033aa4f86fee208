// Builds the view tree that a layout file describes (see docs/layouts.md). The views belong to the given context.
#pragma once

#include "app/ui/base/Attributes.h"
#include "engine/io/SaxParser.h"

#include <string_view>
#include <vector>

class GameContext;
class LayoutParser;
class View;

class LayoutInflater : private engine::SaxHandler {
public:
    LayoutInflater() = default;
    static LayoutInflater* getInstance();

    /// Borrowed. Without one, only the toolkit's widgets are known.
    void setParser(const LayoutParser* parser) { m_parser = parser; }

    /// The root view, or null after a logged error. A view's constructor may itself inflate a layout.
    View* parseXML(GameContext* context, int layoutId) const;
    View* parseXML(GameContext* context, std::string_view path) const;

private:
    struct OpenElement {
        Attributes attrs;
        std::vector<View*> children;
    };

    void startElement(std::string_view name, engine::XmlAttributes attributes) override;
    void endElement(std::string_view name) override;
    View* getViewFromParser(std::string_view name, Attributes& attrs) const;
    View* getViewFromStub(const Attributes& attrs) const;

    const LayoutParser* m_parser = nullptr;

    // Each file is read by an inflater of its own, which holds this state.
    GameContext* m_context = nullptr;
    std::string_view m_path;
    int m_nesting = 0;
    std::vector<OpenElement> m_openElements;
    View* m_root = nullptr;
};
