#include "app/ui/base/ResourceManager.h"

#include "app/ui/base/ResLayout.h"
#include "app/ui/base/UIStyle.h"
#include "app/ui/drawable/NinePatchParams.h"

void ResourceManager::init() {
    ResLayout::init();
    NinePatchParams::getInstance()->init(ninePatchXml);
    UIStyle::getInstance()->init(uiStyleXml);
}
