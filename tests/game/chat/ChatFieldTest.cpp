// Typing into the town's chat, and the list of what is said there.
#include "app/ui/widget/EditTextView.h"
#include "app/ui/widget/VerticalList.h"
#include "engine/text/Label.h"
#include "game/chat/GameChat.h"
#include "net/messages/ChatMessages.h"
#include "tests/support/WorldTest.h"
#include "util/StringUtil.h"

#include <string>

namespace {

class ChatFieldTest : public WorldTest {
protected:
    void openCityChat() {
        enterTown(veteran());
        open(MODULE_CHAT);
        tap(GameChat::kCity);
    }
    // Pushes a line to the client as if another player, with id 7, had said it in the city
    // channel.
    void hear(int line) {
        MSG_CHAT_MSG_FROM_SERVER message{.channel = ChatChannel::City, .senderId = 7};
        message.setText("Line " + std::to_string(line));
        push(message);
    }
};

TEST_F(ChatFieldTest, AMaskedWordIsStarredBeforeTheLineIsSent) {
    // The mask is written in small letters and still catches "BadWord". The rest of the line is
    // lowered too, so "Hi" comes out as "hi".
    addRows("mask_word", "900,badword\n");
    openCityChat();
    type(GameChat::kField, "Hi BadWord");
    EXPECT_EQ(textOf(GameChat::kField), "hi ***");
    tap(GameChat::kSend);
    const auto sent = requests<MSG_CHAT_MSG>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msgLength, 25);
    EXPECT_EQ(sent[0].channel, ChatChannel::City);
    EXPECT_EQ(sent[0].text(), "hi ***");
}

TEST_F(ChatFieldTest, ALongLineIsCutToItsLengthAndShownShort) {
    openCityChat();
    std::string typed;
    for (int i = 0; i < 60; ++i)
        typed += "ç";
    type(GameChat::kField, typed);
    auto* field = view<EditTextView>(GameChat::kField);
    // Sixty letters are typed and 57 stay in the field. The label holds its own, shorter text
    // ending in dots, so the two are checked apart.
    EXPECT_EQ(StringUtil::getSizeByUTF8(field->getText()), 57);
    EXPECT_TRUE(field->getLabel()->getText().ends_with("...")) << field->getLabel()->getText();
    screenshot("chat_long_line");
}

TEST_F(ChatFieldTest, TheListFollowsNewLinesUnlessItIsScrolledBack) {
    openCityChat();
    for (int line = 0; line < 12; ++line)
        hear(line);
    settle();
    auto* list = view<VerticalList>(GameChat::kList);
    // The list may hold more than the twelve lines heard here, so later checks count from this
    // number. With 12 rows the last index is 11, and one more line makes it 12, which is count
    // itself.
    const int count = list->getAdapter()->getCount();
    ASSERT_GE(count, 12);
    EXPECT_EQ(list->getLastIndex(), count - 1);
    hear(12);
    settle();
    EXPECT_EQ(list->getLastIndex(), count) << "it follows the end";

    const engine::Point middle = centerOf(list);
    // The drag goes down by 150, which brings older lines into view. The last row must then be out
    // of sight, or the list could not be told from one that still follows its end.
    drag(middle, middle - engine::Point(0, 150), 1);
    stepSeconds(1);
    const int first = list->getFirstIndex();
    ASSERT_LT(list->getLastIndex(), count);
    hear(13);
    settle();
    EXPECT_EQ(list->getFirstIndex(), first) << "scrolled back, it keeps its place";
}

} // namespace
