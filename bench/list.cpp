// Scrolling a list of 10,000 rows, against one of 100.
#include "app/ui/base/LayoutInflater.h"
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/TextView.h"
#include "app/ui/widget/VerticalList.h"
#include "tests/support/HeadlessGame.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

constexpr int kShortCount = 100;
constexpr int kLongCount = 10'000;
constexpr double kBudget = 1.2;

constexpr int kRounds = 40;
constexpr int kFramesEachWay = 100;
constexpr float kSpeed = 2000; // points a second, which covers more than half of the short list

enum ViewId { kList = 1, kIcon, kName, kScore };
constexpr std::string_view kListLayout = R"(<FrameLayout><VerticalList id="1" style="list" width="600" height="600"/>
    </FrameLayout>)";
constexpr std::string_view kRowFile = "layout/bench_row.xml";
constexpr std::string_view kRowLayout = R"(<GravityLayout style="row">
    <ImageView id="2" width="56" height="56" gravity="left_center"/>
    <TextView id="3" style="body" gravity="left_center" margin_left="70"/>
    <TextView id="4" style="value" gravity="right_center"/></GravityLayout>)";

using Microseconds = std::chrono::duration<double, std::micro>;

class RankingAdapter : public ListAdapter {
public:
    explicit RankingAdapter(int count) : m_count(count) {}

    int getCount() override { return m_count; }

    View* getView(GameContext* context, View* convertView, int position) override {
        const Views row(convertView ? convertView : LayoutInflater::getInstance()->parseXML(context, kRowFile));
        row.get<ImageView>(kIcon)->setImage(position % 3 == 0 ? "qmgui/icon/01.png" : "qmgui/icon/02.png", true);
        row.get<TextView>(kName)->setText(fmt::format("Hero {:05}", position));
        row.get<TextView>(kScore)->setText(fmt::format("{}", 99'999 - position));
        return row.root();
    }

private:
    int m_count;
};

// Starts a fifth of the way down, so that the long list is far from its start.
VerticalList& showList(HeadlessGame& game, int count) {
    VerticalList& list = *game.show(kListLayout).get<VerticalList>(kList);
    list.setAdapter(engine::makeRef<RankingAdapter>(count));
    list.setJumpIndex(count / 5);
    list.notifyDataChanged();
    game.step(4);
    return list;
}

// The time of a frame while the list scrolls down and back up.
Microseconds timeScrolling(HeadlessGame& game, VerticalList& list) {
    const int firstRow = list.getFirstIndex();
    int furthestRow = firstRow;
    const auto start = std::chrono::steady_clock::now();
    for (const float speed : {kSpeed, -kSpeed}) {
        for (int frame = 0; frame < kFramesEachWay; ++frame) {
            list.getScroller().fling(speed);
            game.step();
        }
        furthestRow = std::max(furthestRow, list.getFirstIndex());
    }
    const Microseconds elapsed = std::chrono::steady_clock::now() - start;
    list.getScroller().fling(0);
    if (furthestRow == firstRow) {
        fmt::print(stderr, "the list did not scroll\n");
        std::exit(EXIT_FAILURE);
    }
    return elapsed / (2 * kFramesEachWay);
}

} // namespace

int main() {
    HeadlessGame game;
    game.addContent(kRowFile, kRowLayout);
    game.launch();
    VerticalList& shortList = showList(game, kShortCount);
    VerticalList& longList = showList(game, kLongCount);

    // The two take turns and each keeps its best round, so that other work on the machine counts against neither.
    auto shortTime = Microseconds::max();
    auto longTime = Microseconds::max();
    for (int round = 0; round < kRounds; ++round) {
        shortTime = std::min(shortTime, timeScrolling(game, shortList));
        longTime = std::min(longTime, timeScrolling(game, longList));
    }
    fmt::print("scrolling {} rows: {:.1f} us a frame, {:.2f} x a list of {} ({:.1f} us); budget {:.1f} x\n", kLongCount,
               longTime.count(), longTime / shortTime, kShortCount, shortTime.count(), kBudget);
}
