/*
 * Presents an unlocked feature in a dialog and, once the player confirms, closes it and passes the
 * unlock on through LogicModuleToggle. The base class holds the layout, the button and the unlock
 * data, while the derived classes decide where that data comes from. The variant built from a
 * dataset row also fills the views and stays registered with the guide for its whole life.
 */
#include "game/city/ModuleToggle.h"

#include "app/ui/widget/ImageView.h"
#include "data/records/GuideRecords.h"
#include "game/city/CityViews.h"
#include "game/common/Hints.h"
#include "logic/logicGuide/LogicGuide.h"
#include "scene/ModuleManager.h"

#include <utility>

namespace {

constexpr int kLayout = 10000037;

} // namespace

UnlockDialog::UnlockDialog(GameScene* scene, ModuleToggleEventArgs unlock)
    : Dialog(scene), Views(this, kLayout), m_unlock(std::move(unlock)) {
    setDisposable(true);
    setContent(root());
    onTap(kConfirm, [this] { confirm(); });
}

void UnlockDialog::confirm() {
    setTwinkling(dynamic_cast<BlinkBox*>(find(kGuideHighlight)), false);
    dismiss();
    // An unlock without a module still closes the dialog, but no event goes out.
    if (m_unlock.module != MODULE_NULL) {
        LogicModuleToggle::getSingleton()->fireEvent(LogicModuleToggle::kUnlockConfirmed, m_unlock);
    }
}

ModuleToggle::ModuleToggle(GameScene* scene, const CDatasetModule_toggleData& row)
    : UnlockDialog(scene, {ModuleManager::getModuleID(row.moduleName), row.flag == UnlockFlag::Guided, row.icon}) {
    updateView(row);
    LogicGuide* guide = LogicGuide::getSingleton();
    if (guide->isRunning()) {
        setTwinkling(get<BlinkBox>(kGuideHighlight), true);
    }
    // The guide receives this object's pointer, so the destructor has to withdraw it.
    guide->registerComponent(this);
}

ModuleToggle::~ModuleToggle() {
    LogicGuide::getSingleton()->unRegisterComponent(this);
}

void ModuleToggle::updateView(const CDatasetModule_toggleData& row) {
    setText(kTitle, row.title);
    setText(kDescription, row.description);
    // With no icon in the row, the layout's own picture stays.
    if (!row.icon.empty()) {
        city::showShining(get<ImageView>(kIcon), row.icon);
    }
}

GemToggle::GemToggle(GameScene* scene)
    : UnlockDialog(scene, {MODULE_GEM, false, LogicModuleToggle::getModuleIcon(MODULE_GEM)}) {}
