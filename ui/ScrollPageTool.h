#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/widgets/PointerHandlers.h"

#include <vector>

namespace engine {
class ScrollRect;
}

// A horizontal scroll view that snaps to whole pages: a swipe longer than mouseDis turns one
// page, and between drags the view glides to the current page. It opens on the second page.
class ScrollPageTool : public engine::Component,
                       public engine::IBeginDragHandler,
                       public engine::IEndDragHandler {
public:
    engine::Handle<engine::GameObject> m_Parent_Obj;
    float scrollSpeed = 8;
    float mouseDis = 50; // canvas units
    engine::Handle<engine::GameObject> uUIGrid;
    engine::Handle<engine::ScrollRect> scrollRect;
    std::vector<float> pageArray;
    float targetPagePosition = 0;
    bool isDrag = false;
    int pageCount = 0;
    int currentPage = 0;
    std::vector<engine::Handle<engine::GameObject>> items;
    float startMouse_x = 0;
    float endMouse_x = 0;

    static void Reflect(engine::Fields<ScrollPageTool>& f) {
        f.Add("m_Parent_Obj", &ScrollPageTool::m_Parent_Obj)
            .Add("scrollSpeed", &ScrollPageTool::scrollSpeed)
            .Add("mouseDis", &ScrollPageTool::mouseDis)
            .Add("uUIGrid", &ScrollPageTool::uUIGrid);
    }

    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;
    void ToLeft();
    void ToRight();
    int GetCurrentPageIndex() const { return currentPage; }
    // Goes straight to a page; an index that is no page is ignored.
    void SetCurrentPageIndex(int index);
    int GetTotalPages() const { return pageCount; }
    void OnShowCurPages() {}

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void InitPageArray();

    bool pagesReady_ = false;
};
