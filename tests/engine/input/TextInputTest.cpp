/*
 * Feeds typed text to TextInput and checks which characters it keeps and which requests get an
 * answer.
 */
#include "engine/input/TextInput.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(TextInputTest, KeepsOnlyWhatTheRequestAllows) {
    // The limit of 4 counts characters, not bytes, and refused ones do not use it up: the 9 in
    // "-1é.09a" is the sixth character typed and is still kept. Control characters and broken
    // UTF-8 are dropped.
    const struct {
        TextInputMode mode;
        const char* typed;
        const char* kept;
    } cases[] = {
        {TextInputMode::Any, "aé龍😀 more", "aé龍😀"},
        {TextInputMode::Any, "a\n\x7f\xE9\xBEz\xFF", "az"},
        {TextInputMode::Digits, "-1é.09a", "109"},
    };
    for (const auto& each : cases) {
        TextInput input;
        input.open({.mode = each.mode, .maxLength = 4});
        input.type(each.typed);
        EXPECT_EQ(input.getText(), each.kept);
    }
}

TEST(TextInputTest, AnswersEachRequestOnceUnlessItIsWithdrawn) {
    TextInput input;
    std::vector<std::string> answers;
    const auto open = [&](const char* text) {
        input.open({.text = text, .onFinished = [&](const std::string& answer) { answers.push_back(answer); }}, &input);
    };
    open("replaced");
    input.type(" and edited");
    // Opening over an open request answers the old one with its initial text, without the edits.
    open("Zoë");
    // The last character takes two bytes, and both must go.
    input.eraseLastCharacter();
    // This is not the owner given to open, so the request stays.
    input.withdraw(&answers);
    input.accept();
    input.accept();
    open("withdrawn");
    input.withdraw(&input);
    input.cancel();
    EXPECT_THAT(answers, testing::ElementsAre("replaced", "Zo"));
}

} // namespace
} // namespace engine
