/*
 * The first enabling turns the children of uUIGrid into scroll positions between 0 and 1. Swipes
 * and page calls then change only currentPage and targetPagePosition, and Update alone moves the
 * view towards that target.
 */
#include "ui/ScrollPageTool.h"

#include "core/StaticData.h"
#include "engine/time/Time.h"
#include "engine/widgets/ScrollRect.h"

#include <cmath>

void ScrollPageTool::Awake() {
    scrollRect = gameObject()->GetComponent<engine::ScrollRect>();
}

void ScrollPageTool::OnEnable() {
    // Later enablings keep the current page, and children added to the grid since then are not
    // counted.
    if (pagesReady_) return;
    pagesReady_ = true;
    InitPageArray();
}

void ScrollPageTool::InitPageArray() {
    items.clear();
    if (engine::GameObject* grid = uUIGrid.Get())
        for (auto& page : grid->children())
            items.emplace_back(page.get());
    pageCount = static_cast<int>(items.size());
    pageArray.assign(static_cast<size_t>(pageCount), 0);
    // A single page (or none) has nowhere to scroll to.
    if (pageCount < 2) {
        currentPage = 0;
        targetPagePosition = 0;
        return;
    }
    // The last page sits at exactly 1: five pages give 0, 0.25, 0.5, 0.75 and 1. The early return
    // above keeps the divisor from being 0.
    for (int i = 0; i < pageCount; ++i)
        pageArray[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(pageCount - 1);
    currentPage = 1;
    targetPagePosition = pageArray[1];
}

void ScrollPageTool::Update() {
    if (isDrag || !scrollRect) return;
    float now = scrollRect->horizontalNormalizedPosition();
    // The clamp makes a long frame land on the target: at speed 8 a 0.2 second frame gives 1.6,
    // cut to 1.
    float t = engine::Clamp01(scrollSpeed * engine::Time::deltaTime());
    scrollRect->SetHorizontalNormalizedPosition(engine::Lerp(now, targetPagePosition, t));
}

void ScrollPageTool::OnBeginDrag(const engine::PointerEventData& data) {
    isDrag = true;
    startMouse_x = data.position.x;
}

void ScrollPageTool::OnEndDrag(const engine::PointerEventData& data) {
    isDrag = false;
    endMouse_x = data.position.x;
    float d = endMouse_x - startMouse_x;
    // A short swipe leaves the target alone, so Update glides back to the same page.
    if (std::fabs(d) <= mouseDis) return;
    if (d > 0) ToLeft();
    if (d < 0) ToRight();
}

void ScrollPageTool::ToLeft() {
    // With the shop switched off its page, the first, is out of reach.
    if (currentPage < 1 || (StaticData::isOpen_Shop == 1 && currentPage < 2)) return;
    currentPage -= 1;
    targetPagePosition = pageArray[static_cast<size_t>(currentPage)];
}

void ScrollPageTool::ToRight() {
    // With the leaderboard switched off nothing beyond the second page can be reached.
    if (currentPage >= pageCount - 1 || (StaticData::isOpen_Rank == 1 && currentPage > 0)) return;
    currentPage += 1;
    targetPagePosition = pageArray[static_cast<size_t>(currentPage)];
}

// The shop and leaderboard limits of ToLeft and ToRight are not applied here, and the view still
// glides to the page.
void ScrollPageTool::SetCurrentPageIndex(int index) {
    if (index < 0 || index >= pageCount) return;
    currentPage = index;
    targetPagePosition = pageArray[static_cast<size_t>(index)];
}
