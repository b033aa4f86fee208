/*
 * Plays through the pet window and its effects in town: following, feeding, gaining the first pet
 * and hatching an egg. Taps send requests to the development server, whose answers change
 * LogicPet, and the cases then compare its list, the entities in town and the texts of the window.
 * Some cases hold answers back or push messages themselves, to reach states that plain play would
 * not show. The last case works on the list alone and opens no window.
 */
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/widget/HorizontalProgress.h"
#include "app/ui/widget/ImageView.h"
#include "game/city/CityViews.h"
#include "landbattle/entity/LandPet.h"
#include "logic/logicPet/LogicPet.h"
#include "net/messages/PetMessages.h"
#include "tests/game/backpack/BagTest.h"
#include "tests/support/WorldTest.h"

#include <gmock/gmock.h>

namespace {

enum PetViewId {
    kClose = 25,
    kFollow = 3,
    kPreviousPage = 4,
    kNextPage = 6,
    kName = 7,
    kLevel = 9,
    kBar = 22,
    kFeed = 24
};
// Valid in the food window on top of the pet window, where 4 and 6 are the page buttons.
enum FoodViewId { kAmount = 4, kServe = 6 };

class GamePetTest : public WorldTest {
protected:
    std::string hudHead() {
        const auto* head = dynamic_cast<DrawableImage*>(view<ImageView>(city::kPetHead)->getImage());
        // Gives an empty path when the view has no image or one that is not a DrawableImage, so a
        // comparison fails instead of the test crashing.
        return head ? head->getPath() : "";
    }
};

TEST_F(GamePetTest, AChosenPetFollowsTheHeroAndIsCalledBack) {
    enterTown(veteran());
    open(MODULE_PET);
    EXPECT_FALSE(isShown(kPreviousPage));
    EXPECT_TRUE(isShown(kNextPage));
    const int power = veteran().fightPower();

    tap(kFollow);
    // Pets in town are kept under their owner's role id, not under their own pet id.
    waitUntil([&] { return entities().pets.getEntity(veteran().id()) != nullptr; });
    EXPECT_GT(veteran().fightPower(), power);
    stepSeconds(4);
    screenshot("pets");

    tap(kClose);
    settle();
    walk({1, 0}, 2);
    stepSeconds(2);
    // Fetched again after the walk rather than kept from before it, and checked for null before
    // its position is read.
    const auto* pet = entities().pets.getEntity(veteran().id());
    ASSERT_NE(pet, nullptr);
    EXPECT_LT(std::abs(pet->getPosition().x - hero().getPosition().x), 200);
    EXPECT_TRUE(isShown(city::kPetButton));
    EXPECT_EQ(hudHead(), "icon/head/ember_drake.png");
    screenshot("pet_in_town");
    tap(city::kPetButton);
    settle();
    tap(kFollow);
    waitUntil([&] { return entities().pets.getEntity(veteran().id()) == nullptr; });
    // Calling back uses the same button and the same request as following, with pet id 0.
    EXPECT_EQ(requests<MSG_CHANGE_PET>().back().newPetId, 0u);
    EXPECT_FALSE(isShown(city::kPetButton));
}

TEST_F(GamePetTest, FeedingWaitsForTheShowAndRollsTheBarOver) {
    enterTown(veteran());
    open(MODULE_PET);
    tap(kFeed);
    type(kAmount, "999");
    // A typed amount above the limit is cut down to it: 999 becomes 50.
    EXPECT_EQ(textOf(kAmount), "50");
    type(kAmount, "18");
    screenshot("pet_food");
    tap(kServe);
    stepSeconds(1);
    // The new level is in LogicPet while the show is still playing. The window's own texts are
    // compared after the show has ended.
    EXPECT_EQ(LogicPet::getSingleton()->getPets().front().level, 2);
    EXPECT_TRUE(isOpen(MODULE_EFFCET_PET_EAT));
    screenshot("pet_eating");

    stepSeconds(5);
    EXPECT_FALSE(isOpen(MODULE_EFFCET_PET_EAT));
    EXPECT_FALSE(isOpen(MODULE_FEED_PET));
    EXPECT_EQ(textOf(kLevel), "2");
    // 18 portions carry the pet past level 1 and leave the bar of level 2 half full.
    EXPECT_FLOAT_EQ(view<HorizontalProgress>(kBar)->getProgress(), 50);

    // A late answer holds the show open after its two seconds.
    server().router().withhold<MSG_ADD_PET_EXP>();
    tap(kFeed);
    type(kAmount, "1");
    tap(kServe);
    stepSeconds(4);
    EXPECT_TRUE(isOpen(MODULE_EFFCET_PET_EAT));
    // Lets the answer through, and the show and the food window close without another tap.
    server().router().restore<MSG_ADD_PET_EXP>();
    waitUntil([&] { return !isOpen(MODULE_EFFCET_PET_EAT); });
    EXPECT_FALSE(isOpen(MODULE_FEED_PET));
}

TEST_F(GamePetTest, TheFirstPetIsShownWhenItArrives) {
    enterTown(veteran());
    // Empties the client's list, so that the window opens with no pet in it.
    LogicPet::getSingleton()->reset();
    open(MODULE_PET);
    tap(kFollow);
    // Without a pet the button has nothing to ask for and sends nothing.
    EXPECT_TRUE(requests<MSG_CHANGE_PET>().empty());
    push(MSG_GAIN_ROLE_PET{.pet = {.petId = 5, .typeId = 2, .level = 1, .following = 1}});
    // The window is not opened again: the pushed pet must appear in the one that is already open.
    EXPECT_EQ(textOf(kName), "Snow Pup");
}

using PetEggTest = BagTest;

TEST_F(PetEggTest, AnEggHatchesIntoANewPet) {
    constexpr int kPetEgg = 81;
    pack({{kPropsItem, kPetEgg, 1}});
    enterTown(veteran());
    const auto pets = LogicPet::getSingleton()->getPets().size();
    openDialog(kPropsItem, kPetEgg);
    EXPECT_EQ(textOf(PropOperateView::kUse), "Hatch");
    screenshot("pet_egg");
    tap(PropOperateView::kUse);
    waitUntil([&] { return LogicPet::getSingleton()->getPets().size() == pets + 1; });
    EXPECT_THAT(toasts(), testing::Contains(testing::HasSubstr("Pet Egg has hatched")));
    EXPECT_EQ(devserver::Bag::count(veteran(), kPropsItem, kPetEgg), 0);
}

} // namespace

namespace {

// The follow answer: from none following, only the first pet with the id is called; from one following, each pet is
// set by its id; id 0 sends every pet to stay.
TEST_F(GamePetTest, TheFollowAnswerMarksTheFirstPetWhenNoneFollowed) {
    // Two pets will share this id, which is how marking the first match can be told from marking
    // every match.
    constexpr std::uint64_t kTwin = 0x8888001;
    const auto following = [] {
        std::vector<int> marks;
        for (const PetInfo& pet : LogicPet::getSingleton()->getPets()) {
            marks.push_back(pet.following);
        }
        return marks;
    };
    enterTown(veteran());
    const std::size_t held = LogicPet::getSingleton()->getPets().size();
    ASSERT_GE(held, 1U);
    // The first answer below is judged by the rule for no pet following, so none may follow yet.
    ASSERT_EQ(LogicPet::getSingleton()->getFollowPetInfo(), nullptr);
    const PetInfo twin{.petId = kTwin, .typeId = LogicPet::getSingleton()->getPets().front().typeId, .level = 1};
    push(MSG_PET_INFO{}, {twin, twin});

    // The twins are added behind the pets already held. With 3 held they stand at 3 and 4, that is
    // at held and held + 1.
    std::vector<int> expected(held + 2, 0);
    push(MSG_CHANGE_PET_R{.petId = kTwin});
    expected[held] = 1;
    EXPECT_EQ(following(), expected) << "none followed";

    const std::uint64_t firstId = LogicPet::getSingleton()->getPets().front().petId;
    // The same answer again, but now one pet follows, so both twins are marked.
    push(MSG_CHANGE_PET_R{.petId = kTwin});
    expected[held + 1] = 1;
    EXPECT_EQ(following(), expected) << "a twin followed";

    push(MSG_CHANGE_PET_R{.petId = firstId});
    // The twins lose their marks in the same answer that marks the first pet.
    std::ranges::fill(expected, 0);
    expected[0] = 1;
    EXPECT_EQ(following(), expected) << "another followed";

    push(MSG_CHANGE_PET_R{.petId = 0});
    std::ranges::fill(expected, 0);
    EXPECT_EQ(following(), expected) << "recalled";
}

} // namespace
