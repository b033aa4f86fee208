#include "game/guide/FirstPlay.h"

#include "app/DisplayManager.h"
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/widget/NodeHostView.h"
#include "data/records/GuideRecords.h"
#include "engine/scene/ParticleSystem.h"
#include "util/StringUtil.h"

#include <cstdio>
#include <utility>

namespace {

constexpr std::string_view kGenius = "qmgui/guide/genius.png";
constexpr std::string_view kGeniusSparks = "particle/xiaojili_fx.plist";
constexpr float kGeniusBob = 20; // design pixels

const ModuleRegistration<FirstPlay> registration(MODULE_FIRSTPLAY);

std::string takeFirst(std::deque<std::string>& pages) {
    if (pages.empty()) {
        return "";
    }
    std::string page = std::move(pages.front());
    pages.pop_front();
    return page;
}

} // namespace

FirstPlay::FirstPlay() {
    resetUI();
}

void FirstPlay::showStep(const CDatasetCfg_firstplayData& row) {
    for (std::string& page : pagesOf(row.promptPages)) {
        m_promptPages.push_back(std::move(page));
    }
    for (std::string& page : pagesOf(row.geniusPages)) {
        m_geniusPages.push_back(std::move(page));
    }
    showStep_impl();
}

void FirstPlay::showStep_impl() {
    resetUI();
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
    const std::vector<std::string> fields = fieldsOf(entry);
    engine::Point design;
    if (fields.size() != kFieldCount || std::sscanf(fields[kPoint].c_str(), "{%f,%f}", &design.x, &design.y) != 2) {
        return;
    }
    const engine::Point at = measureAlign_pos(design, getAlign(fields[kWord]));
    const bool flipped = StringUtil::toInt(fields[kFlip]) > 0;
    const engine::Point bobbing(0, kGeniusBob * displayScale());

    auto* picture = DrawableImage::create(this, kGenius);
    picture->setFlip(flipped, false);
    const engine::Size size = picture->getDrawableSize();
    auto* genius = new View(this);
    genius->setBackground(picture, false);
    place(genius, at, size);
    bob(genius, bobbing);

    // The sparks trail from the side that it faces.
    auto* sparksHost = new NodeHostView(this);
    if (const auto sparks = engine::ParticleSystem::fromFile(kGeniusSparks)) {
        const float x = flipped ? 0 : size.width;
        sparks->setPosition(engine::Point(x, size.height / 2) / displayScale());
        sparksHost->setContent(sparks);
    }
    place(sparksHost, at, size);
    bob(sparksHost, bobbing);
}
