// The dialogs that present a newly unlocked feature, and the first gem. Confirming sends the icon to its button.
#pragma once

#include "app/Dialog.h"
#include "game/common/Views.h"
#include "logic/logicGuide/IGuideComponent.h"
#include "logic/logicModuleToggle/LogicModuleToggle.h"

#include <string>

class UnlockDialog : public Dialog, protected Views {
public:
    enum ViewId { kConfirm = 1, kIcon = 10, kTitle = 11, kDescription = 12, kGuideHighlight = 20 };

protected:
    UnlockDialog(GameScene* scene, ModuleToggleEventArgs unlock);

private:
    void confirm();

    ModuleToggleEventArgs m_unlock;
};

class ModuleToggle : public UnlockDialog, public IGuideComponent {
public:
    ModuleToggle(GameScene* scene, const CDatasetModule_toggleData& row);
    ~ModuleToggle() override;

    std::string getInstanceName() const override { return "ModuleToggle"; }
    View* getGuideView(int viewId) const override { return find(viewId); }

private:
    void updateView(const CDatasetModule_toggleData& row);
};

// Shows the layout as it stands.
class GemToggle : public UnlockDialog {
public:
    explicit GemToggle(GameScene* scene);
};
