// A drop on the ground. The hero picks it up by walking over it, and it stays until the server has agreed.
#pragma once

#include "battle/BattleEntity.h"
#include "logic/Event.h"
#include "net/Codes.h"

#include <cstdint>
#include <string>

class LandArrow;
struct EventHeroPos;

class LandItem : public BattleEntity {
public:
    // `rowId` is a row of the kind's table, or for gold the amount.
    static engine::RefPtr<LandItem> create(std::uint64_t id, int rowId, MAP_OBJECT_TYPE_ENUM kind);
    LandItem(int rowId, MAP_OBJECT_TYPE_ENUM kind);

    int getRowId() const { return m_rowId; }
    // 0 stands for any kind.
    bool isOfKind(int kind) const { return kind == 0 || kind == getObjectType(); }
    bool isPicked() const { return m_picked; }
    // Whether it jumps out of its monster; an orb that gives a buff just appears.
    bool hasDisplay() const;

    // Empty when a row is missing.
    std::string getItemName() const;
    std::string getItemIcon() const { return getItemIcon(m_rowId, getObjectType()); }
    static std::string getItemIcon(int rowId, MAP_OBJECT_TYPE_ENUM kind);
    // Whether the tables have the drop's row; gold has none, its row id being the amount.
    static bool isDescribed(int rowId, MAP_OBJECT_TYPE_ENUM kind);

    float getEntityHeight() const override;
    void onEnter() override;
    void onExit() override;
    void draw(engine::Renderer& renderer, const engine::Transform& toWorld) override;
    void doUpdate(float dt) override;

private:
    void addGlow();
    void addName();
    void addIcon();
    // While the guide runs one drop at a time says how to pick it up: drops often land together, and a caption over
    // each would stack up. It passes on to the next drop once this one is picked up or gone.
    void addGuideArrow();
    void passGuideArrowOn();
    static LandItem* findPointedOut();

    // Around its position.
    engine::Rect getPickArea() const;
    void OnHeroPosEvent(const EventHeroPos& moved);
    void pickUp();

    int m_rowId;
    engine::Size m_pickBox{50, 50};
    bool m_picked = false;
    LandArrow* m_guideArrow = nullptr; // a child, on one drop at a time while the guide runs
    Subscriptions m_subscriptions;
};
