/*
 * Finds views and texts in the running game and takes its pictures. Lookups go through
 * treesFromTop(), which puts the top dialog before the windows and the windows before the scene,
 * so the first match is the one nearest the player. Texts are gathered by forEachText, which
 * passes over hidden subtrees and strips the colour marks. A screenshot also runs the layout,
 * fight and name checks, and reports what they find as test failures.
 */
#include "app/Dialog.h"
#include "app/GameScene.h"
#include "app/ui/base/ContainerView.h"
#include "app/ui/base/ViewGroup.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "scene/ModuleBase.h"
#include "scene/ModuleManager.h"
#include "tests/support/Contrast.h"
#include "tests/support/FightCheck.h"
#include "tests/support/HeadlessState.h"
#include "tests/support/ScreenCheck.h"

#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <set>

namespace {

// In document order, leaving out hidden subtrees.
void forEachText(View* view, const std::function<void(View*, const std::string&)>& visit) {
    if (!HeadlessGame::isShown(view)) {
        return;
    }
    if (const auto text = Views::textOf(view); text && !text->empty()) {
        visit(view, withoutColorMarks(*text));
    }
    if (const ViewGroup* group = view->asGroup()) {
        for (View* child : group->getChildren()) {
            forEachText(child, visit);
        }
    }
}

View* sceneTree(const GameScene& scene) {
    return scene.getUIRoot() ? scene.getUIRoot()->getRoot() : nullptr;
}

void writeGalleryIndex(const std::filesystem::path& gallery) {
    // The page is rebuilt from the pictures in the folder, so those of earlier tests stay listed.
    // The set keeps them in order of name, whatever order the directory gives.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(gallery)) {
        if (entry.path().extension() == ".png") {
            names.insert(entry.path().stem());
        }
    }
    std::string page = "<!doctype html><meta charset=utf-8><title>Quelmarch screens</title>\n"
                       "<style>body{background:#151a28;color:#efe6d2;font:16px sans-serif}"
                       "figure{display:inline-block;margin:8px}img{width:480px}</style>\n";
    for (const std::string& name : names) {
        page += fmt::format(
            "<figure><a href=\"{0}.png\"><img src=\"{0}.png\"></a><figcaption>{0}</figcaption></figure>\n", name);
    }
    engine::replaceFile(gallery / "index.html", page);
}

} // namespace

std::string withoutColorMarks(std::string_view text) {
    constexpr std::string_view kBars = "||";
    constexpr std::size_t kDigitsEnd = 8;
    std::string plain;
    while (!text.empty()) {
        // A mark is two bars, six characters and two bars, ten characters in all: "||ff0000||Hi"
        // has bars again at index 8, so ten are dropped and "Hi" is left. The size test comes
        // first because substr throws when its start is past the end. Bars that open no mark are
        // copied like other text.
        if (text.starts_with(kBars) && text.size() > kDigitsEnd && text.substr(kDigitsEnd).starts_with(kBars)) {
            text.remove_prefix(kDigitsEnd + kBars.size());
        } else {
            plain += text.front();
            text.remove_prefix(1);
        }
    }
    return plain;
}

Views HeadlessGame::window(ModuleID id) const {
    ModuleBase* module = ModuleManager::getSingleton()->findModule(id);
    return Views(module ? module->getModuleView() : nullptr);
}

Views HeadlessGame::dialog() const {
    const Dialog* top = scene().getTopDialog();
    return Views(top ? top->getContent() : nullptr);
}

std::vector<View*> HeadlessGame::treesFromTop() const {
    const std::vector<View*>& windows = ModuleManager::getSingleton()->getContainer()->getChildren();
    // The first entry is null without a dialog, and the last is null when the scene has no UI
    // root. The windows are reversed because later children lie on top. tap() relies on the
    // scene's tree being last.
    std::vector<View*> trees{dialog().root()};
    trees.insert(trees.end(), windows.rbegin(), windows.rend());
    trees.push_back(sceneTree(scene()));
    return trees;
}

View* HeadlessGame::view(int id, Where where) const {
    for (View* tree : treesFromTop()) {
        if (View* found = Views(tree).find(id)) {
            return found;
        }
    }
    failAt(where, fmt::format("there is no view {} on the screen", id));
    return nullptr;
}

View* HeadlessGame::findText(std::string_view text) const {
    for (View* tree : treesFromTop()) {
        View* found = nullptr;
        // Later matches replace earlier ones within a tree, because a later child is drawn over
        // its earlier siblings. With two equal labels in one window, the second is returned.
        forEachText(tree, [&](View* view, const std::string& shown) { found = shown == text ? view : found; });
        if (found) {
            return found;
        }
    }
    return nullptr;
}

bool HeadlessGame::isShown(const View* view) {
    // A view taken out of the scene may still have its visible flag set, so the node must be
    // running too.
    if (!view || !view->getNode()->isRunning()) {
        return false;
    }
    const engine::Node* node = view->getNode();
    while (node && node->isVisible()) {
        node = node->getParent();
    }
    // Null means that the climb passed the root without meeting a hidden node.
    return node == nullptr;
}

engine::Point HeadlessGame::centerOf(const View* view) {
    return view ? view->convertToWorldSpace() : engine::Point();
}

std::string HeadlessGame::textOf(int id, Where where) const {
    View* found = view(id, where);
    // A failed lookup has been reported by view(), and the empty text lets the test go on.
    return found ? withoutColorMarks(Views(found).getText(id)) : "";
}

std::vector<std::string> HeadlessGame::texts(Views tree) {
    std::vector<std::string> found;
    forEachText(tree.root(), [&](View*, const std::string& text) { found.push_back(text); });
    return found;
}

std::vector<std::string> HeadlessGame::texts() const {
    std::vector<std::string> found = texts(Views(sceneTree(scene())));
    for (std::string& text : texts(dialog())) {
        found.push_back(std::move(text));
    }
    return found;
}

engine::Image HeadlessGame::drawFrame() {
    engine::Director::instance().drawFrame();
    return engine::Renderer::instance().readPixels();
}

engine::Color4B HeadlessGame::pixelAt(engine::Point point) {
    const engine::Image frame = drawFrame();
    // Points count y from the bottom and image rows count from the top. In a frame 640 pixels
    // high, y 0 reads row 639 and y 639 reads row 0.
    return frame.getPixel(static_cast<int>(point.x), frame.getHeight() - 1 - static_cast<int>(point.y));
}

void HeadlessGame::screenshot(std::string_view name) {
    settle();
    std::filesystem::create_directories(m_state->gallery);
    EXPECT_TRUE(drawFrame().savePng(m_state->gallery / fmt::format("{}.png", name))) << name;
    // Comes after the save, so that the new picture is in the index.
    writeGalleryIndex(m_state->gallery);
    engine::Director& director = engine::Director::instance();
    // ADD_FAILURE does not end the test, so one picture can report several faults.
    for (const std::string& fault : findScreenFaults(*director.getRunningScene(), director.getWindowSize()))
        ADD_FAILURE() << "On the screen " << name << ": " << fault;
    for (const std::string& fault : findFightFaults(scene(), director.getWindowSize()))
        ADD_FAILURE() << "On the screen " << name << ": " << fault;
    // Names under a window or a dialog are not read.
    if (ModuleManager::getSingleton()->getContainer()->getChildren().empty() && !scene().getTopDialog()) {
        for (const std::string& fault : findFaintNames(*this))
            ADD_FAILURE() << "On the screen " << name << ": " << fault;
    }
}
