// The one modal text dialog. The game asks here; the host, or a test, shows the request and answers it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class TextInputMode { Any = 0, Digits = 2 };

struct TextInputRequest {
    std::string title{};
    std::string text{};
    TextInputMode mode = TextInputMode::Any;
    std::size_t maxLength = 512; // characters
    // Called on the frame thread with the UTF-8 text; after a cancel, with the text unchanged.
    std::function<void(const std::string&)> onFinished{};
};

class TextInput {
public:
    static TextInput& instance();

    // Cancels a request that is still open. An owner that may go before the answer names itself, and withdraws.
    void open(TextInputRequest request, const void* owner = nullptr);
    // Closes the owner's request, if it is open, without calling back.
    void withdraw(const void* owner);

    // Null while no dialog is open.
    const TextInputRequest* getRequest() const { return m_request ? &*m_request : nullptr; }

    // The text being edited. What the mode or the length forbids, control characters and bad UTF-8 are dropped.
    const std::string& getText() const { return m_text; }
    void setText(std::string_view text);
    void type(std::string_view text);
    void eraseLastCharacter();

    void accept();
    void cancel();

private:
    void close(std::string result);

    std::optional<TextInputRequest> m_request;
    const void* m_owner = nullptr;
    std::string m_text;
};

} // namespace engine
