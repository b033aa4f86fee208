#include "app/ui/custom/RPGParser.h"

#include "app/ui/custom/BlinkBox.h"
#include "app/ui/custom/BlinkView.h"
#include "app/ui/custom/BossProgress.h"
#include "app/ui/custom/BufferView.h"
#include "app/ui/custom/ColdDownView.h"
#include "app/ui/custom/GrayImageView.h"
#include "app/ui/custom/RudderView.h"
#include "app/ui/custom/ShadeLayout.h"
#include "app/ui/custom/SkillUpdateView.h"
#include "app/ui/custom/SlicesView.h"

#include "game/login/RudderLoader.h"

#include "game/login/RoleSpin.h"

#include "game/arealist/ArealistView.h"

#include "game/worldmap/WorldCloud.h"

#include "game/effect/PetEatView.h"

#include "game/login/LoadingBgView.h"

#include "game/divinestar/CompassView.h"

RPGParser::RPGParser() {
    insertView<RudderView>("RudderView", 1000);
    insertView<ColdDownView>("ColdDownView", 1001);
    insertView<BlinkView>("BlinkView", 1002);
    insertView<GrayImageView>("GrayImageView", 1003);
    insertView<BossProgress>("BossProgress", 1004);
    insertView<ShadeLayout>("ShadeLayout", 10011);
    insertView<BlinkBox>("BlinkBox", 10012);
    insertView<SkillUpdateView>("SkillUpdateView", 10013);
    insertView<SlicesView>("SlicesView", 10014);
    insertView<BufferView>("BufferView", 10015);

    insertView<RudderLoader>("RudderLoader", 1005);

    insertView<RoleSpin>("RoleSpin", 1006);

    insertView<ArealistView>("ArealistView", 1007);

    insertView<WorldCloud>("WorldView", 1008);

    insertView<PetEatView>("PetEatView", 1009);

    insertView<LoadingBgView>("LoadingBgView", 10010);

    insertView<CompassView>("CompassView", 10016);
}
