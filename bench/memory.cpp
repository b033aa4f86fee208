// The memory that a fight with a pack of monsters holds, and whether trips between town and battle leave any behind.
// The development server lives in the same process: what its heap held once it had started is taken off. A software
// GL driver would keep a second copy of each texture on the heap, so it is given none: they are counted as textures.
#include "app/SceneID.h"
#include "bench/TimedGame.h"
#include "data/TableSet.h"
#include "data/records/MonsterRecords.h"
#include "devserver/features/Hero.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Referee.h"
#include "engine/render/TextureCache.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicSkillMgr/LogicSkillMgr.h"
#include "net/messages/AreaMessages.h"

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <fmt/format.h>
#include <malloc.h>
#include <random>

// Small textures, among them those that the game draws into, are made for real: their second copy is a rounding error.
void GL_APIENTRY glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                              GLint border, GLenum format, GLenum type, const void* pixels) {
    using Real = void(GL_APIENTRY*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "glTexImage2D"));
    if (width * height <= 128 * 128) {
        real(target, level, internalFormat, width, height, border, format, type, pixels);
    }
}
void GL_APIENTRY glTexSubImage2D(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) {}

namespace {

constexpr int kPack = 30;
constexpr int kTrips = 50;
constexpr int kFightFrames = 250;
constexpr int kFramesPerCast = 40;
constexpr double kMiB = 1024.0 * 1024.0;

struct Footprint {
    double heap;
    double textures;
    double total() const { return heap + textures; }
};

double heapMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / kMiB;
}

double g_serverHeap = 0;

Footprint footprint() {
    return {heapMiB() - g_serverHeap, static_cast<double>(engine::TextureCache::instance().getByteCount()) / kMiB};
}

class Trips : public TimedGame {
public:
    bool prepare() {
        const double before = heapMiB();
        // The server's record of every message would grow with each trip.
        server().log().setRecording(false);
        g_serverHeap = heapMiB() - before;
        const auto screens = server().tables().allRows<CDatasetCfg_scrnData>();
        const auto screen = std::ranges::find(screens, ScreenType::Battle, &CDatasetCfg_scrnData::type);
        if (screen == screens.end() || !enterTown(veteran())) {
            return false;
        }
        m_screen = screen->id;
        return true;
    }

    // A fight of some seconds against a full pack, and the way back to town. Answers the footprint at the fight's end.
    std::optional<Footprint> trip() {
        auto& maps = server().feature<devserver::Maps>();
        devserver::MapInstance* field = maps.open(m_screen);
        veteran().send(MSG_ROLE_ABOUT_TO_ENTER_AREA{.areaId = m_screen / 10});
        maps.send(veteran(), *field, field->place(900, 120));
        if (!waitUntil([&] { return devserver::Referee::fighterOf(veteran()) != nullptr; })) {
            return std::nullopt;
        }
        for (int spawned = 0; spawned < kPack; spawned += spawnOne(*field)) {
        }
        measure(kFightFrames, [&](int frame) {
            if (frame % kFramesPerCast == 0) {
                castNext(frame / kFramesPerCast);
            }
        });
        const Footprint inFight = footprint();
        maps.sendToTown(veteran());
        if (!waitForScene(kCityScene)) {
            return std::nullopt;
        }
        measure(50, [](int) {});
        return inFight;
    }

private:
    int spawnOne(devserver::MapInstance& field) {
        const auto enemies = server().tables().allRows<CDatasetEnemyData>();
        const CDatasetEnemyData& enemy = enemies[m_random() % enemies.size()];
        if (enemy.type != EnemyType::Common) {
            return 0;
        }
        const int x = veteran().position.x + std::uniform_int_distribution(-450, 450)(m_random);
        const devserver::MonsterSpawn spawn{enemy.id, x, std::uniform_int_distribution(30, 220)(m_random)};
        server().feature<devserver::Referee>().spawnMonsters(field, {&spawn, 1});
        return 1;
    }

    void castNext(int turn) {
        devserver::Hero::restoreHealthAndMana(veteran());
        LandHero* hero = LogicHeroData::hero();
        LogicSkillMgr::getSingleton()->castSkill(hero, hero->getSkillAt(kSkillSlot1 + turn % kSkillSlot4), true);
    }

    int m_screen = 0;
    std::mt19937 m_random;
};

} // namespace

int main() {
    Trips trips;
    if (!trips.prepare()) {
        return EXIT_FAILURE;
    }
    // The heap in town swings by some MiB with the work under way, so growth is the change of the mean over ten trips.
    constexpr int kSample = 10;
    Footprint peak{};
    double early = 0;
    double late = 0;
    for (int trip = 1; trip <= kTrips; ++trip) {
        const std::optional<Footprint> inFight = trips.trip();
        if (!inFight) {
            fmt::print(stderr, "trip {} did not reach its fight and come back\n", trip);
            return EXIT_FAILURE;
        }
        if (inFight->total() > peak.total()) {
            peak = *inFight;
        }
        // The first trips fill the caches that later ones reuse.
        if (trip > 5 && trip <= 5 + kSample) {
            early += footprint().total() / kSample;
        } else if (trip > kTrips - kSample) {
            late += footprint().total() / kSample;
        }
    }
    fmt::print("a fight with {} monsters holds {:.1f} MiB at the most ({:.1f} heap, {:.1f} textures; the server's "
               "{:.1f} MiB not counted); budget 150\n",
               kPack, peak.total(), peak.heap, peak.textures, g_serverHeap);
    fmt::print("in town after trips 6 to {}: {:.1f} MiB; after trips {} to {}: {:.1f} MiB, {:+.1f}; budget no growth\n",
               5 + kSample, early, kTrips - kSample + 1, kTrips, late, late - early);
}
