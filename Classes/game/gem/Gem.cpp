/*
 * Switches between three pages over one layout, with m_tab as the current one. updateTabPage()
 * marks the tab, creates its page on first use and hides the other two. Pages are kept until the
 * window goes, so their state survives a change of tab.
 */
#include "game/gem/Gem.h"

#include "game/gem/GemBlend.h"
#include "game/gem/GemConvert.h"
#include "game/gem/GemInlay.h"
#include "logic/logicGuide/LogicFirstPlay.h"

#include <utility>

namespace {

constexpr int kLayout = 10000093;

const ModuleRegistration<Gem> registration(MODULE_GEM);

} // namespace

Gem::Gem() : GameWindow(kLayout) {
    GemBlend::requestGoods();
    closeOnTap(kClose);
    for (const ViewId tab : {kInlayTab, kBlendTab, kConvertTab}) {
        onTap(tab, [this, tab] { turnTo(tab); });
    }
    updateTabPage();
}

// Defined here, where the page types are complete, as the unique_ptr members need for deleting
// them.
Gem::~Gem() = default;

void Gem::setEquipInlay(std::uint64_t uid) {
    // m_inlay is never null here: the constructor shows the inlay tab first, which creates that
    // page.
    m_inlay->setEquipInlay(uid);
}

void Gem::setGemBlend(std::uint64_t uid) {
    // Must come first, since turning to the tab is what creates m_blend.
    turnTo(kBlendTab);
    m_blend->setGemBlend(uid);
}

void Gem::setGemConvert(std::uint64_t uid) {
    turnTo(kConvertTab);
    m_convert->setGemConvert(uid);
}

void Gem::turnTo(ViewId tab) {
    if (std::exchange(m_tab, tab) != tab) {
        updateTabPage();
    }
}

void Gem::updateTabPage() {
    selectOnly({kInlayTab, kBlendTab, kConvertTab}, m_tab);
    showPageIf(m_tab == kInlayTab, m_inlay);
    showPageIf(m_tab == kBlendTab, m_blend);
    showPageIf(m_tab == kConvertTab, m_convert);
    // Passes the tab as an index from 0, so kConvertTab gives 2.
    LogicFirstPlay::getSingleton()->checkFirstPlay(MODULE_GEM, m_tab - kInlayTab);
}

template <class Page>
void Gem::showPageIf(bool current, std::unique_ptr<Page>& page) {
    if (current && !page) {
        page = std::make_unique<Page>(Views(root()));
    }
    setVisible(Page::kPage, current);
}
