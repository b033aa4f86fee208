/*
 * Reads a layout file into a view tree. Each file gets a fresh reader with its own stack: a start
 * tag pushes the attributes, and an end tag builds the view, attaches the children finished before
 * it and passes it to its parent. A stub element takes its view from another file, which goes
 * through parseXML again one level deeper.
 */
#include "app/ui/base/LayoutInflater.h"

#include "app/ui/base/LayoutParser.h"
#include "app/ui/base/ResLayout.h"
#include "app/ui/base/UIStyle.h"
#include "app/ui/base/ViewGroup.h"
#include "app/ui/base/XmlParams.h"
#include "engine/core/Log.h"
#include "util/Assert.h"

#include <string>
#include <utility>

namespace {

constexpr std::string_view kStubElement = "Stub";
// Stops a file that includes itself.
constexpr int kMaxNesting = 16;

const LayoutParser& defaultParser() {
    static const LayoutParser parser;
    return parser;
}

} // namespace

LayoutInflater* LayoutInflater::getInstance() {
    static LayoutInflater instance;
    return &instance;
}

View* LayoutInflater::parseXML(GameContext* context, int layoutId) const {
    const char* path = ResLayout::getResNameByID(layoutId);
    if (!path) {
        engine::logError("There is no layout with the id {}", layoutId);
        return nullptr;
    }
    return parseXML(context, path);
}

View* LayoutInflater::parseXML(GameContext* context, std::string_view path) const {
    // The shared instance stays at 0 and its first file is read at 1, so stubs can lead 16 files
    // deep and the next one is refused.
    if (m_nesting >= kMaxNesting) {
        engine::logError("{}: stubs are nested too deeply", path);
        return nullptr;
    }
    // Keeping the state in a local reader lets a view's constructor inflate another layout while
    // this one is still being read.
    LayoutInflater reader;
    reader.m_parser = m_parser ? m_parser : &defaultParser();
    reader.m_context = context;
    // Only a view of the caller's text, which has to last until the parse returns; the reader does
    // not outlive it.
    reader.m_path = path;
    reader.m_nesting = m_nesting + 1;
    if (!engine::parseXmlFile(path, reader))
        engine::logError("Cannot read the layout {}", path);
    return reader.m_root;
}

void LayoutInflater::startElement(std::string_view, engine::XmlAttributes attributes) {
    m_openElements.emplace_back().attrs.addMissing(attributes);
}

void LayoutInflater::endElement(std::string_view name) {
    OpenElement element = std::move(m_openElements.back());
    m_openElements.pop_back();

    View* view = name == kStubElement ? getViewFromStub(element.attrs) : getViewFromParser(name, element.attrs);
    GAME_ASSERT_MSG(view, fmt::format("{}: cannot build <{}>", m_path, name));
    // The views already built for its children are then not attached to anything here.
    if (!view)
        return;

    // Children are added in file order, once their parent exists. A view that is no group leaves
    // them unattached, and those written inside a stub go to the root of the included file.
    if (ViewGroup* group = view->asGroup()) {
        for (View* child : element.children)
            group->addChild(child);
    }
    if (m_openElements.empty())
        m_root = view;
    else
        m_openElements.back().children.push_back(view);
}

View* LayoutInflater::getViewFromParser(std::string_view name, Attributes& attrs) const {
    // The style is merged in before the view is built. Attributes can only add missing names, so
    // what the element states itself outranks what the style adds.
    if (const std::string* style = attrs.find(XmlParams::kStyle)) {
        // A copy, since adding attributes moves the one that holds the name.
        const std::string styleName = *style;
        if (!UIStyle::getInstance()->getAttributes(styleName, attrs))
            engine::logError("{}: there is no style \"{}\"", m_path, styleName);
    }
    return m_parser->parse(m_context, name, attrs);
}

View* LayoutInflater::getViewFromStub(const Attributes& attrs) const {
    const std::string* path = attrs.find(XmlParams::kLayout);
    GAME_ASSERT(path);
    View* root = path ? parseXML(m_context, *path) : nullptr;
    // The stub's own attributes reach the included root only on request; without the flag, the
    // root stays as its file describes it.
    if (root && attrs.getFlag(XmlParams::kUseParams).value_or(false))
        root->parseAttrs(attrs);
    return root;
}
