/*
 * Drives a single-line field and a multi-line box through the shared text input, as a player
 * would: a tap opens a request, and typing or cancelling closes it. The fixture listens to the
 * field alone and logs its callbacks in order, so events of the box never appear in the log. The
 * input is a single instance, which is why a request can pass from one widget to another.
 */
#include "app/GameScene.h"
#include "app/ui/widget/EditBox.h"
#include "app/ui/widget/EditTextView.h"
#include "tests/app/ui/widget/WidgetTest.h"

namespace {

using testing::ElementsAre;

class TextEntryTest : public WidgetTest, public EditTextView::OnEditListener {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        const Views views = show(R"(<LinearLayout>
            <EditTextView id="1" width="100" height="50" placeholder="Name"/>
            <EditBox id="2" width="120" height="200" color="00ff00"/></LinearLayout>)");
        m_field = views.get<EditTextView>(1);
        m_box = views.get<EditBox>(2);
        m_field->setOnEditListener(this);
    }

    void onEditModeBegin(EditTextView* /*field*/) override { m_events.emplace_back("begin"); }
    void onTextChanged(EditTextView* field) override { m_events.push_back("changed " + field->getText()); }
    void onEditModeEnd(EditTextView* /*field*/) override { m_events.emplace_back("end"); }

    engine::TextInput& m_input = engine::TextInput::instance();
    EditTextView* m_field = nullptr;
    EditBox* m_box = nullptr;
    std::vector<std::string> m_events;
};

TEST_F(TextEntryTest, TypedTextReplacesThePlaceholderAndIsCutAtAWholeCharacter) {
    EXPECT_EQ(m_field->getLabel()->getText(), "Name");
    EXPECT_EQ(m_field->getLabel()->getOpacity(), 128);

    // The limit is not in bytes: "Zoë" has 3 characters but takes 4 bytes in UTF-8, and the cut
    // must not split one.
    m_field->setMaxLength(3);
    tap(m_field);
    ASSERT_TRUE(m_input.getRequest());
    EXPECT_EQ(m_input.getRequest()->title, "Name");
    type("Zoë€x");
    EXPECT_THAT(m_events, ElementsAre("begin", "changed Zoë", "end"));
    EXPECT_EQ(m_field->getLabel()->getText(), "Zoë");
    EXPECT_EQ(m_field->getLabel()->getOpacity(), engine::kOpaque);

    tap(m_field);
    // Text entered before a cancel is dropped, and the field keeps what it had.
    m_input.setText("Bob");
    m_input.cancel();
    EXPECT_EQ(m_field->getText(), "Zoë");

    // Only a placeholder is dimmed: an empty field without one is not.
    m_field->setPlaceholder("");
    m_field->setText("");
    settle();
    EXPECT_EQ(m_field->getLabel()->getOpacity(), engine::kOpaque);
}

TEST_F(TextEntryTest, LongTextIsCutInAFieldAndWrappedInABox) {
    type(1, "Alpha beta gamma delta");
    // The cut concerns the label only; the field still returns the whole text.
    EXPECT_EQ(m_field->getLabel()->getText(), "Alpha ...");
    EXPECT_EQ(m_field->getText(), "Alpha beta gamma delta");

    type(2, "Alpha beta gamma delta");
    ASSERT_THAT(m_box->getLines(), testing::SizeIs(2));
    EXPECT_EQ(m_box->getLines().back().labels.front()->getText(), "gamma delta");
    EXPECT_EQ(m_box->getLines().back().labels.front()->getColor(), engine::kGreen);
}

TEST_F(TextEntryTest, OnlyTheWidgetThatAskedLastGetsAResult) {
    // The press starts on the field but ends outside it, so it does not count as a tap.
    drag(centerOf(m_field), at(400, 25));
    EXPECT_FALSE(m_input.getRequest()) << "released outside";

    // Setting the text from code raises no event, as the log below holds just the "begin" of the
    // tap.
    m_field->setText("kept");
    tap(m_field);
    // The box takes the request over. The field gets neither the text nor an "end", and the box
    // stays empty until something is typed.
    tap(m_box);
    EXPECT_EQ(m_box->getText(), "");
    type("new");
    EXPECT_EQ(m_box->getText(), "new");
    EXPECT_THAT(m_events, ElementsAre("begin"));

    tap(m_field);
    // A view that leaves the scene must take its request along, or the result would go to a dead
    // object.
    scene().removeObject(m_field);
    EXPECT_FALSE(m_input.getRequest());
}

} // namespace
