// The fixture for tests of fighters on an empty stage, where nothing moves unless the test says so.
#pragma once

#include "data/Tables.h"
#include "data/records/MonsterRecords.h"
#include "landbattle/buffer/BufferState.h"
#include "landbattle/controller/ControllerEntity.h"
#include "landbattle/entity/LandMonster.h"
#include "logic/logicBattle/LogicBattle.h"
#include "net/messages/RoleMessages.h"
#include "tests/support/WorldTest.h"

#include <cstdint>

class FighterTest : public WorldTest {
protected:
    using State = EntityStateType;

    static constexpr int kSlime = 2000;
    static constexpr int kGoblin = 2001;
    static constexpr int kBoss = 2002;
    static constexpr int kBarrel = 2999;

    void enterStage() {
        enterTown(veteran());
        enterBattle(firstStageScreen());
    }

    // Changes a sample row for this test alone.
    template <class Record>
    static Record& edit(int id) {
        return const_cast<Record&>(*findRow<Record>(id));
    }

    LandMonster& spawn(int enemyId, engine::Point position = {700, 120}) {
        LandMonster* monster = entities().createMonsterNet(++m_lastId, enemyId);
        monster->setPosition(position);
        LogicBattle::getSingleton()->addMonsterDisplay(monster);
        step();
        return *monster;
    }

    void setHeroAttribute(EDT_ATTRIBUTE attribute, std::int64_t value) {
        push(MSG_ROLE_ATTRIBUTE{.roleId = hero().getObjectId()}, {AttrTypeValueSSB{attribute, value}});
    }

    static bool has(const LandEntity& entity, Buffer::BufferType buff) {
        return entity.getBufferState().hasBuffer(buff);
    }

    // For how long from now the condition holds, to within a frame.
    template <class Condition>
    float secondsWhile(Condition holds) {
        int frames = 0;
        for (; holds() && static_cast<float>(frames) * kFrameSeconds < kWaitSeconds; ++frames)
            step();
        return static_cast<float>(frames) * kFrameSeconds;
    }
    float secondsIn(const LandEntity& entity, State state) {
        step();
        return secondsWhile([&] { return entity.isInState(state); });
    }

private:
    std::uint64_t m_lastId = 9000;
};
