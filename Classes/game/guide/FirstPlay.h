// The tips that a feature shows on its first visit: pages of prompts, with the guide's sprite beside the first, turned
// by a tap anywhere. It closes itself after the last page.
#pragma once

#include "game/guide/BaseGuide.h"

#include <deque>
#include <string>
#include <string_view>

struct CDatasetCfg_firstplayData;

class FirstPlay : public BaseGuide {
public:
    FirstPlay();

    // Adds the row's pages to those still to show, and shows the next.
    void showStep(const CDatasetCfg_firstplayData& row);

private:
    void onClick(View* view) override;
    void showStep_impl();
    void parseGenius_impl(std::string_view entry);

    std::deque<std::string> m_promptPages;
    std::deque<std::string> m_geniusPages;
};
