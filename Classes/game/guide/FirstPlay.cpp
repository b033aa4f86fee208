/*
 * Plays first-play tips as a run of pages over a shaded screen, one per tap. A table row's texts
 * are cut into two queues, one for prompts and one for the picture beside them, and each page
 * takes the front of both, so they pair by position. The prompt queue alone decides when a tap
 * closes the window.
 */
#include "game/guide/FirstPlay.h"

#include "app/DisplayManager.h"
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/widget/NodeHostView.h"
#include "data/records/GuideRecords.h"
#include "engine/action/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "util/StringUtil.h"

#include <cstdio>
#include <utility>

namespace {

constexpr std::string_view kGenius = "qmgui/guide/genius.png";
constexpr std::string_view kGeniusSparks = "particle/xiaojili_fx.plist";
constexpr std::string_view kPageSeparator = "{next}";
constexpr std::string_view kFieldSeparator = "|=";
constexpr float kGeniusBob = 20; // design pixels
constexpr float kBobSeconds = 0.5f;

const ModuleRegistration<FirstPlay> registration(MODULE_FIRSTPLAY);

// An exhausted queue yields an empty text, so a page can still be drawn when the other queue is
// longer.
std::string takeFirst(std::deque<std::string>& pages) {
    if (pages.empty()) {
        return "";
    }
    std::string page = std::move(pages.front());
    pages.pop_front();
    return page;
}

void appendPages(std::deque<std::string>& pages, std::string_view text) {
    for (std::string& page : StringUtil::splitNonEmpty(text, kPageSeparator)) {
        pages.push_back(std::move(page));
    }
}

// The second move undoes the first, so the view doesn't drift: at a display scale of 1.5 it
// travels 30 pixels and back each second.
void bob(View* view) {
    const engine::Point offset(0, kGeniusBob * displayScale());
    view->runAction(engine::repeatForever(
        engine::sequence(engine::moveBy(kBobSeconds, offset), engine::moveBy(kBobSeconds, -offset))));
}

} // namespace

FirstPlay::FirstPlay() {
    resetUI();
}

// Pages still waiting from an earlier row come first, since new ones join the back.
void FirstPlay::showStep(const CDatasetCfg_firstplayData& row) {
    appendPages(m_promptPages, row.promptPages);
    appendPages(m_geniusPages, row.geniusPages);
    showStep_impl();
}

void FirstPlay::showStep_impl() {
    resetUI();
    // Set again for every page, because resetUI has just replaced the shade.
    shade()->setOnClickListener(this);
    parsePromptTexts(takeFirst(m_promptPages));
    parseGenius_impl(takeFirst(m_geniusPages));
}

void FirstPlay::onClick(View*) {
    if (m_promptPages.empty()) {
        close();
    } else {
        showStep_impl();
    }
}

void FirstPlay::parseGenius_impl(std::string_view entry) {
    enum Field { kFlip, kPoint, kWord, kFieldCount };
    const std::vector<std::string> fields = StringUtil::splitNonEmpty(entry, kFieldSeparator);
    engine::Point design;
    // An entry reads like "1|={100,200}|=word"; an empty or malformed one draws no picture.
    if (fields.size() != kFieldCount || std::sscanf(fields[kPoint].c_str(), "{%f,%f}", &design.x, &design.y) != 2) {
        return;
    }
    const engine::Point at = measureAlign_pos(design, getAlign(fields[kWord]));
    const bool flipped = StringUtil::toInt(fields[kFlip]) > 0;

    auto* picture = DrawableImage::create(viewContext(), kGenius);
    picture->setFlip(flipped, false);
    const engine::Size size = picture->getDrawableSize();
    auto* genius = new View(viewContext());
    genius->setBackground(picture, false);
    place(genius, {at, size});
    bob(genius);

    // The sparks trail from the side that it faces.
    auto* sparksHost = new NodeHostView(viewContext());
    if (const auto sparks = engine::ParticleSystem::fromFile(kGeniusSparks)) {
        // Dividing by the display scale turns the picture's pixels into the particle node's units:
        // 300 pixels at 1.5 become 200.
        sparks->setPosition(engine::Point(flipped ? 0 : size.width, size.height / 2) / displayScale());
        sparksHost->setContent(sparks);
    }
    place(sparksHost, {at, size});
    // Same box and same motion as the picture, so the sparks stay attached to it.
    bob(sparksHost);
}
