// The inflater's factory: builds the view that an element name stands for. It knows the toolkit's widgets, and a
// subclass adds the game's own views.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

class Attributes;
class GameContext;
class View;

class LayoutParser {
public:
    /// The codes below this are the toolkit's.
    static constexpr int kFirstGameCode = 1000;

    LayoutParser();
    virtual ~LayoutParser() = default;

    /// Null for a name that the parser does not know.
    virtual View* parse(GameContext* context, std::string_view name, const Attributes& attrs) const;

    template <class T>
    void insertView(std::string_view name, int code) {
        if (code >= kFirstGameCode)
            addTag<T>(name, code);
    }

private:
    using Builder = View* (*)(GameContext*, const Attributes&);

    template <class T>
    void addTag(std::string_view name, int code) {
        m_codes.emplace(name, code);
        m_builders.emplace(
            code, [](GameContext* context, const Attributes& attrs) -> View* { return new T(context, attrs); });
    }

    std::map<std::string, int, std::less<>> m_codes;
    std::map<int, Builder> m_builders;
};
