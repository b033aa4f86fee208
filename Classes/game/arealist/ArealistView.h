// The paged map of the area list. It shows up to four areas, which drop onto the page; where entries are limited it
// first asks the server how many are left.
#pragma once

#include "app/ui/base/TouchIntercepter.h"
#include "app/ui/widget/FrameLayout.h"
#include "game/arealist/AreaNode.h"
#include "logic/Event.h"
#include "logic/logicArea/ArealistCache.h"

#include <optional>
#include <vector>

struct EventAreaSweep;
struct EventAreaTimeRetain;

class ArealistView : public FrameLayout, private View::OnClickListener {
public:
    class OnArealistViewClickListener {
    public:
        virtual void onCombinationItemClick(int index) = 0;
        virtual void onScrollStart(int page, int pageCount) = 0;
        // `lastNode` is the index on the page of its last node.
        virtual void onScrollEnd(int page, int pageCount, int lastNode) = 0;
        // The focused node of a page being drawn, by its index in the list. The area screen waits for the landing
        // instead, so by default nothing is done.
        virtual void onGoalAreaChose(int /*index*/) {}
        virtual void onBgShake() = 0;
        virtual void onStartLight() = 0;

    protected:
        ~OnArealistViewClickListener() = default;
    };

    enum class MoveDirection { Next, Previous };

    static constexpr int kNodesPerPage = 4;

    ArealistView(GameContext* context, const Attributes& attrs);
    ~ArealistView() override;

    // Borrowed, and needed before the first list.
    void setListener(OnArealistViewClickListener* listener) { m_listener = listener; }
    // Opens at the last area that the hero's level allows. With a goal it opens at that one, and chooses it.
    void setItem(ArealistCache::AreaList list, int goalAreaId);
    void setPageMoveByDirection(MoveDirection direction);

    const ArealistCache::AreaList& getList() const { return m_list; }
    int getPage() const { return m_page; }
    int getPageCount() const { return (static_cast<int>(m_list.size()) + kNodesPerPage - 1) / kNodesPerPage; }
    // The node on this page that is pointed out or chosen.
    std::optional<int> getFocus() const { return m_focus; }
    // The page has landed and takes taps.
    bool isSettled() const { return !m_animating && m_answersDue == 0; }
    View* getNodeView(int node) const { return m_nodes.at(node).root(); }

protected:
    bool isInterceptTouchEvent(const TouchEvent& event) override;
    bool onTouch(const TouchEvent& event) override;

private:
    int pageNodes() const;
    void focusOn(int index);
    void focusPlayable();
    void setGoalAreaID(int areaId);
    void goToPage(int page);
    void presentPage();
    void searchPlayable();
    void updateItems();
    void itemFallEnd(int node);
    void onPageLanded();
    void updateInformation() const;
    void onClick(View* view) override;
    void onTimeRetain(const EventAreaTimeRetain& answer);
    void onSweepComplete(const EventAreaSweep& sweep);

    OnArealistViewClickListener* m_listener = nullptr;
    ArealistCache::AreaList m_list;
    engine::RefPtr<GameContext> m_pageViews;
    FrameLayout* m_pageLayer = nullptr;
    std::vector<AreaNode> m_nodes;
    Subscriptions m_subscriptions;
    TouchIntercepter m_intercepter;
    std::optional<int> m_focus;
    std::optional<int> m_searchNode;
    float m_touchDownX = 0;
    int m_page = 0;
    int m_answersDue = 0;
    bool m_animating = false;
    bool m_goalPending = false;
    bool m_searchDone = false;
};
