// The link to the platform's text dialog: it remembers which widget asked, and hands that one the result.
#pragma once

#include "engine/input/TextInput.h"

#include <string_view>

class EditHelper {
public:
    class Listener {
    public:
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;

        // After a cancel too, with the text unchanged.
        virtual void onTextCallBack(const char* text) = 0;

    protected:
        Listener() = default;
        // Closes the dialog if this listener is waiting for it.
        ~Listener();
    };

    static EditHelper* getInstance();

    // A listener that was still waiting gets no result.
    void openDialog(Listener* listener, std::string_view title, std::string_view text, engine::TextInputMode mode);
    void onTextEditOver(const char* text);

private:
    EditHelper() = default;

    void closeDialog();

    Listener* m_waiting = nullptr;
};
