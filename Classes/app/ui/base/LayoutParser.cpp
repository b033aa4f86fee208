#include "app/ui/base/LayoutParser.h"

#include "app/ui/base/View.h"

LayoutParser::LayoutParser() {
    addTag<View>("View", 1);
    // TODO(TextView): add the tags of the widgets, codes 2 to 18 and 21.
}

View* LayoutParser::parse(GameContext* context, std::string_view name, const Attributes& attrs) const {
    const auto code = m_codes.find(name);
    return code == m_codes.end() ? nullptr : m_builders.at(code->second)(context, attrs);
}
