// The gem window: three tabs for inlaying, blending and converting. A page is set up when it is first shown.
#pragma once

#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"

#include <cstdint>
#include <memory>

class GemBlend;
class GemConvert;
class GemInlay;

class Gem : public GameWindow {
public:
    enum ViewId { kClose = 1, kInlayTab = 2, kBlendTab = 3, kConvertTab = 4 };

    Gem();
    ~Gem() override;

    // Each selects that piece or stack of gems on its page. The last two also turn to it.
    void setEquipInlay(std::uint64_t uid);
    void setGemBlend(std::uint64_t uid);
    void setGemConvert(std::uint64_t uid);

private:
    void turnTo(ViewId tab);
    void updateTabPage();
    template <class Page>
    void showPageIf(bool current, std::unique_ptr<Page>& page);

    ViewId m_tab = kInlayTab;
    ModuleResInfo m_currencyBar{root()};
    std::unique_ptr<GemInlay> m_inlay;
    std::unique_ptr<GemBlend> m_blend;
    std::unique_ptr<GemConvert> m_convert;
};
