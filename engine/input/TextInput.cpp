/*
 * Holds the state of one text dialog: the open request, its owner and the text edited so far.
 * Opening cancels the previous request, then sends the initial text through the same filter as
 * typed text. Accepting and cancelling both end in close, which reports the edited or the original
 * text.
 */
#include "engine/input/TextInput.h"

#include "engine/core/Immortal.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t countCharacters(std::string_view text) {
    // Each byte that is not a continuation starts a character, so the 3 bytes of "é1" count as 2.
    return text.size() - static_cast<std::size_t>(std::ranges::count_if(text, isContinuation));
}

// The lead byte and the continuation bytes after it.
std::string_view takeCharacter(std::string_view& text) {
    // The text must not be empty. At least one byte is taken, even a stray continuation, so a loop
    // over the text ends.
    std::size_t length = 1;
    while (length < text.size() && isContinuation(text[length]))
        ++length;
    return std::exchange(text, text.substr(length)).substr(0, length);
}

bool isPrintable(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character.front());
    // The length must fit the lead byte: E2 82, a three-byte form cut short, has size 2 and is
    // refused.
    switch (character.size()) {
    case 1: return lead >= ' ' && lead <= '~';
    case 2: return lead >= 0xC2 && lead <= 0xDF;
    case 3: return lead >= 0xE0 && lead <= 0xEF;
    case 4: return lead >= 0xF0 && lead <= 0xF4;
    default: return false;
    }
}

bool isAllowed(std::string_view character, TextInputMode mode) {
    // Bytes compare as unsigned, so multi-byte characters sort after "9" and are refused as
    // digits.
    return isPrintable(character) && (mode != TextInputMode::Digits || (character >= "0" && character <= "9"));
}

} // namespace

TextInput& TextInput::instance() {
    static Immortal<TextInput> input;
    return *input;
}

void TextInput::open(TextInputRequest request, const void* owner) {
    cancel();
    m_request = std::move(request);
    m_owner = owner;
    setText(m_request->text);
}

void TextInput::withdraw(const void* owner) {
    // An owner whose request has been replaced by another owner's must not close the new one.
    if (owner == m_owner)
        m_request.reset();
}

void TextInput::setText(std::string_view text) {
    const std::string copy(text); // It may be a view of the present text.
    m_text.clear();
    type(copy);
}

void TextInput::type(std::string_view text) {
    if (!m_request)
        return;
    // Only accepted characters count towards the limit; dropped ones use up no room.
    for (std::size_t count = countCharacters(m_text); !text.empty() && count < m_request->maxLength;) {
        if (const std::string_view character = takeCharacter(text); isAllowed(character, m_request->mode)) {
            m_text += character;
            ++count;
        }
    }
}

void TextInput::eraseLastCharacter() {
    // The continuation bytes go first and then their lead byte, so a whole character is erased.
    while (!m_text.empty() && isContinuation(m_text.back()))
        m_text.pop_back();
    if (!m_text.empty())
        m_text.pop_back();
}

void TextInput::accept() {
    if (m_request)
        close(m_text);
}

void TextInput::cancel() {
    if (m_request)
        close(m_request->text);
}

// The dialog is closed before the callback, which may open the next. `result` is a copy of its own, as the caller's may
// be the request's text.
void TextInput::close(std::string result) { // NOLINT(performance-unnecessary-value-param)
    const auto onFinished = std::move(m_request->onFinished);
    m_request.reset();
    if (onFinished)
        onFinished(result);
}

} // namespace engine
