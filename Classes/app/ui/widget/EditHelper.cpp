#include "app/ui/widget/EditHelper.h"

#include <cstddef>
#include <string>
#include <utility>

namespace {

constexpr std::size_t kMaxDialogLength = 512;

} // namespace

EditHelper::Listener::~Listener() {
    if (getInstance()->m_waiting == this)
        getInstance()->closeDialog();
}

EditHelper* EditHelper::getInstance() {
    static EditHelper instance;
    return &instance;
}

void EditHelper::openDialog(Listener* listener, std::string_view title, std::string_view text,
                            engine::TextInputMode mode) {
    // Opening over our own request would cancel it, and its text would reach the new listener.
    closeDialog();
    engine::TextInput::instance().open(
        {.title = std::string(title),
         .text = std::string(text),
         .mode = mode,
         .maxLength = kMaxDialogLength,
         .onFinished = [this](const std::string& result) { onTextEditOver(result.c_str()); }},
        this);
    m_waiting = listener;
}

void EditHelper::onTextEditOver(const char* text) {
    if (Listener* listener = std::exchange(m_waiting, nullptr))
        listener->onTextCallBack(text);
}

void EditHelper::closeDialog() {
    m_waiting = nullptr;
    engine::TextInput::instance().withdraw(this);
}
