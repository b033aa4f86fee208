// The hero in battle: the joystick, the skill and potion buttons and the combo of normal attacks, or the AI in an
// automatic fight. The views are borrowed and may go first.
#pragma once

#include "app/ui/custom/ColdDownView.h"
#include "app/ui/custom/RudderView.h"
#include "landbattle/ai/ControllerEntityAI.h"
#include "landbattle/controller/RudderLink.h"
#include "logic/Event.h"
#include "net/Codes.h"

#include <map>
#include <optional>

struct LandSkillArgs;
struct RoleAttrChangeEventArgs;

class ControllerMainPlayer : public ControllerEntityAI, public RudderView::Listener, public ColdDownView::CDListener {
public:
    // The entity must be the LandHero.
    ControllerMainPlayer(LandEntity* hero, int aiGroup);

    // Forgets the cool-downs that one controller hands on to the next.
    static void clearCD();

    void setRudder(RudderView* rudder);
    // Stands, and returns the joystick to rest.
    void stopRudder();
    // Stands, but the finger on the joystick keeps it: she walks again when it moves, or at `followRudder()`.
    void standAtRudder();
    // The same, but she walks again only at `followRudder()`, however the finger moves.
    void holdAtRudder();
    // Walks where the finger still on the joystick points, if one is.
    void followRudder();
    const RudderView* getRudder() const { return m_rudder.get(); }
    // While on, the joystick walks her only along the path, left or right, and never deeper or nearer.
    void keepToThePath(bool on) { m_keepToThePath = on; }
    void setDrug(ColdDownView* button);
    // Gives the button its slot's icon and cool-down, or hides it for an empty slot.
    void addCDView(ColdDownView* button, SKILL_POSITION position);
    void showController();
    void hideController();
    // Once a new screen's controls are up: a finger or key already down on the stick or the strike button takes it.
    void takeRestingFingers();
    // Attacks whenever he stands, while the AI is off.
    void setAutoAttack(bool on);
    bool isAutoAttack() const { return m_autoAttack; }

    // The controls, for code that works them in the player's stead.
    void buttonMove(float dx, float dy);
    void buttonIdle();
    // Only while the button is enabled and has cooled down.
    bool buttonSkill(SKILL_POSITION position);
    void buttonDrug();
    bool castSkill(SKILL_POSITION position);
    // Hands the buttons' cool-downs to the AI, and to the next controller.
    void saveCDTime();

    void update(float dt) override;
    void unAttach() override;
    void setSkillCDTime(unsigned position) override;

    void onMoving(float dx, float dy) override;
    void onCancel() override;
    bool onColdDownClick(ColdDownView* button) override;
    void onColdUpClick(ColdDownView* /*button*/) override { m_keepCombo = false; }
    void onColdCancelClick(ColdDownView* /*button*/) override { m_keepCombo = false; }

private:
    static inline std::map<SKILL_POSITION, float> s_CDMap; // Seconds already cooled.

    void onStateChange(const LandEntityState* from, const LandEntityState* to) override;
    void toMove(float dx, float dy);
    void followHeldJoystick();
    bool cast(int skillId);
    int nextInCombo(int skillId) const;
    void checkAutoCase();
    void checkAutoAttack();
    void checkHeldAttack();

    ColdDownView* findButton(SKILL_POSITION position) const;
    void setControlsVisible(bool visible);
    void onHeroCastSkill(const LandSkillArgs& cast);
    void onAttrChanged(const RoleAttrChangeEventArgs& change);
    void updateCDViews();

    RudderLink m_rudder;
    WeakView m_drug;
    std::map<SKILL_POSITION, WeakView> m_buttons;
    std::optional<engine::Point> m_heldDirection; // While the joystick is held.
    bool m_rudderHeld = false;                    // her finger's moves wait for followRudder()
    bool m_keepToThePath = false;
    std::optional<bool> m_pendingFaceRight; // For the next blow of the combo.
    int m_resultCount;                      // The stage module's, when this was built.
    int m_comboSkill = 0;
    int m_queuedSkill = 0;
    bool m_keepCombo = true;
    bool m_autoAttack = false;
    Subscriptions m_subscriptions;
};
