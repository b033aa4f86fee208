// A radio group: one tap on any of its views switches them all.
#pragma once

#include <initializer_list>
#include <vector>

class View;

namespace uimisc {

class UIControl {
public:
    enum class Mode {
        Visibility = 1, // the chosen view is hidden, and the others show
        Selection = 2,  // the chosen view alone is selected
    };

    explicit UIControl(Mode mode) : m_mode(mode) {}

    // Adds to those bound already. They are only borrowed.
    void bindView(std::initializer_list<View*> views) { m_views.insert(m_views.end(), views); }
    void clickView(const View* clicked) const;

private:
    Mode m_mode;
    std::vector<View*> m_views;
};

} // namespace uimisc
