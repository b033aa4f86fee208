// The base of the gem window's three pages, which all lie in the window's one layout, and their count field.
#pragma once

#include "app/ui/widget/EditTextView.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"

#include <cstdint>
#include <functional>
#include <string>

class GemPage : protected Views, protected Scope {
public:
    GemPage(const GemPage&) = delete;
    GemPage& operator=(const GemPage&) = delete;

protected:
    static constexpr int kNoCountTip = 306;
    // From the start of an inlay's or a blend's effect to its climax.
    static constexpr float kEffectSeconds = 1;
    static constexpr float kFull = 100;

    explicit GemPage(Views window) : Views(window) {}
    ~GemPage() = default;

    static std::string kindName(int kind);
    static void playGemSound();

    void sparkle(int id) const;
    void setOpacity(int id, std::uint8_t opacity) const;
    // A progress bar: at once, or gliding to its end.
    void setFill(int id, float percent) const;
    void animateFill(int id) const;
    // Red when the hero cannot pay it.
    void showPrice(int id, std::int64_t price, bool affordable) const;
};

// An entry for a number of gems. What is typed and is no number becomes 0, with a toast.
class GemCountField : private EditTextView::OnEditListener {
public:
    // `limit` turns a typed number into an allowed one.
    GemCountField(EditTextView* entry, std::function<int(int)> limit, std::function<void()> onChanged);

    int get() const { return m_count; }
    // Not below 0.
    void set(int count);

private:
    void onEditModeEnd(EditTextView* entry) override;

    EditTextView* m_entry;
    std::function<int(int)> m_limit;
    std::function<void()> m_onChanged;
    int m_count = 0;
};
