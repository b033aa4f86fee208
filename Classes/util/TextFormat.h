// The checked printf for formats that come from a table or from the wire, which may not match their arguments.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

/// One argument of `formatText`. It borrows a text, so it must not outlive the call.
class FormatArg {
public:
    using Value = std::variant<std::int64_t, std::uint64_t, double, std::string_view>;

    template <std::signed_integral T>
    FormatArg(T number) : m_value(std::int64_t{number}) {}
    template <std::unsigned_integral T>
    FormatArg(T number) : m_value(std::uint64_t{number}) {}
    template <class T>
    requires std::is_enum_v<T> FormatArg(T number) : m_value(static_cast<std::int64_t>(number)) {}
    /// A wrapper of a number, such as a message field.
    template <class T>
    requires std::is_class_v<T> && requires(const T& wrapper) { +wrapper; }
    FormatArg(const T& wrapper) : FormatArg(+wrapper) {}
    FormatArg(double number) : m_value(number) {}
    FormatArg(const char* text) : m_value(std::string_view(text ? text : "")) {}
    FormatArg(std::string_view text) : m_value(text) {}
    FormatArg(const std::string& text) : m_value(std::string_view(text)) {}

    const Value& value() const { return m_value; }
    bool isEmptyText() const {
        const auto* text = std::get_if<std::string_view>(&m_value);
        return text && text->empty();
    }

private:
    Value m_value;
};

/// Whether no text among the arguments is empty. In a text that names a player, guild, team or item, an empty one
/// is a name that the message or the tables left out, and the text would read as if it named someone.
template <class... Args>
bool namesNothingEmpty(const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return std::ranges::none_of(list, &FormatArg::isEmptyText);
}

/// `formatText` for a list of arguments that is put together at run time.
std::string formatTextArgs(std::string_view format, std::span<const FormatArg> args);

/// Fills the conversions of `format` in order: d i u x X take any integer, f e g a float, s a text. Flags, width
/// and precision work as in printf, and length modifiers are ignored. A conversion whose argument is missing or
/// of another kind stays in the result as written, and so does anything else after a "%", such as "%n".
template <class... Args>
std::string formatText(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return formatTextArgs(format, list);
}
