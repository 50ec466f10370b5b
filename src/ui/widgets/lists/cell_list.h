#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/layout/alignment.h"
#include "engine/core/scene_object.h"
#include "ui/ui_object.h"

enum class ScrollDirection { HORIZONTAL = 0, VERTICAL = 1 };
/// Both ways jump at once.
enum class ScrollToIndexWay { Immediate = 0, Smooth = 1 };

/// A cell of a list or grid view: the item that it shows and its object, which a staggered creation may still owe.
class ListViewCell {
public:
    static constexpr int INVALID_INDEX = -1;

    virtual ~ListViewCell() = default;

    /// Shows or hides the object if it exists; hiding also clears the index.
    virtual void SetVisible(bool visible);
    bool IsNodeCreate() const { return static_cast<bool>(node); }
    bool IsInvalid() const { return index == INVALID_INDEX; }

    int index = INVALID_INDEX;
    engine::Ref<engine::SceneObject> node;
};

/// How a live cell is let go of.
struct CellLetting {
    /// The caller means to give the cell a new index: it gets the cell back, as it was, unless the handler changed
    /// the view or failed.
    bool reuse = false;
    /// The invalid event is raised also for a cell whose object is still owed.
    bool evenWithoutObject = false;
};

/// What the list view and the grid view share: their set-up on the stock scroll view, the template, the stack of
/// free cells, the staggered creation of cell objects, the content's size and the panel cache's hook. The content
/// hangs from its top-left corner; cells are centred on their places, anchored at that corner.
///
/// Handlers may change the view that calls them (load it, add or remove an item, move its window): a pass that finds
/// that the view changed meanwhile stops there, and once the outermost change is over the window is made to fit the
/// content's offset again. Each pass keeps the view whole before it calls a handler, so that one that fails leaves a
/// window that the next move brings back in line.
class CellList : public UIObject {
public:
    /// (index, object, isCreate): isCreate is true exactly when the object was made for this very call.
    using CellEvent = engine::Callback<void(int index, engine::Ref<engine::SceneObject> obj, bool isCreate)>;
    using CellEvent1 = engine::Callback<void(int index, engine::Ref<engine::SceneObject> obj)>;

    /// Destroys the old template and every cell object, and parks `obj` under the content as the new template. The
    /// next load sets the view up again. The count stays.
    void SetNodeTemplate(const engine::Ref<engine::SceneObject>& obj);
    engine::Ref<engine::SceneObject> GetCellNodeTemplate() const { return nodeTemplate; }

    int GetCellsCount() const { return cellsCount; }
    bool IsIndexValid(int idx) const { return idx >= 0 && idx < cellsCount; }
    void SetScrollEnabled(bool value);

    /// The panel goes into the panel cache: every cell object goes, and so do the handlers and the count.
    void OnUiCache() override;

    /// The scroll distance from the origin.
    float GetContentOffset() const;
    /// Once, until SetNodeTemplate asks for it again.
    void Init();

    /// Every cell object that exists, live or free.
    int CellObjectCount() const;

    CellEvent onCellUIRefresh;
    CellEvent1 onCellInvalid;
    ScrollDirection direction = ScrollDirection::HORIZONTAL;
    engine::RectOffset padding;
    engine::Vector2 cellSize;
    /// When not set, the scroll view on the view's own object.
    engine::Ref<engine::ScrollView> scrollRect;
    engine::Ref<engine::SceneObject> nodeTemplate;
    /// 0 or less: cell objects are made at once; greater: one per interval, from a queue.
    float cellCreateInteval = 0;

protected:
    using Cell = std::shared_ptr<ListViewCell>;

    /// Places are cached up to this many items; the formula gives those beyond, so that a huge count costs nothing.
    static constexpr int kMaxCachedPlaces = 1 << 16;

    explicit CellList(float createInterval) : cellCreateInteval(createInterval) {}

    bool IsVertical() const { return direction == ScrollDirection::VERTICAL; }
    engine::RectTransform* Content() const;

    virtual Cell MakeCell() const = 0;
    /// Where a cell's centre lies, from the content's top-left corner.
    virtual engine::Vector2 CellCentre(int index) const = 0;
    /// The size of the window, which the set-up works out last.
    virtual void MeasureWindow() = 0;
    virtual void OnScrollUpdate(engine::Vector2 offsetRatio) = 0;
    /// Forgets the cached places and the window, as the cache hook and a new template do.
    virtual void ForgetPlaces() = 0;

    /// Runs a change of the view (a load, an added or removed item, a move of the window) with its depth held. The
    /// outermost change, once its own work is done, brings the window back in line after a handler changed the view
    /// from inside it.
    template <class Body>
    void Change(Body&& body);
    /// Notes that the view changes now; gives the count that a pass compares after each handler.
    int MarkChange();
    /// Notes a load, which also counts as a change; gives the count of loads, which only a load's own release
    /// compares: any other change inside it leaves the load to go on.
    int MarkLoad();
    int ChangeCount() const { return changes; }
    bool Changed(int since) const { return changes != since; }
    int LoadCount() const { return loads; }
    bool Reloaded(int since) const { return loads != since; }
    /// Fits the window to the content's offset, from whatever state a pass that ended early or failed left.
    virtual void SyncWindow() = 0;

    /// Pops the most recently freed cell, or makes one whose object is made now or queued.
    Cell DequeueCell(bool& isCreate);
    /// Clones the template under the content; nothing without a template.
    void CreateNode(ListViewCell& cell);
    /// Moves an object to the centre of its cell.
    void Place(const ListViewCell& cell) const;
    void RaiseRefresh(const ListViewCell& cell, bool isCreate);
    void RaiseInvalid(int index, const engine::Ref<engine::SceneObject>& node);
    /// Lets go of a cell that the caller has taken out of `cellsUsed` and `indices`: raises its invalid event while
    /// it is on no list, so that the handler may change the view or fail, then hides it and pushes it on the free
    /// stack, unless the caller keeps it for reuse. Gives whether the caller keeps it. A handler that set a new
    /// template or sent the panel to the cache leaves an object of what went: it is destroyed, and the cell with it.
    bool FreeCell(const Cell& cell, CellLetting letting = {});

    /// Sets the content to hold cells of this size, with the padding; across the axis no more than the view.
    void SetContainerSize(float width, float height);
    void SetContentOffsetToOrigin();
    void SetContentOffsetToTerminal();
    float ContentLength() const;
    float ViewportLength() const;

    void RemoveAllUsedCell();
    void RemoveAllFreedCell();

    int cellsCount = 0;
    std::deque<Cell> cellsUsed;
    /// A stack: the most recently freed cell is reused first.
    std::vector<Cell> cellsFreed;
    std::unordered_set<int> indices;
    engine::Rect viewportRect;
    bool isInit = false;
    std::deque<Cell> waitCreateNodes;
    float time = 0;

private:
    /// A handler that changes its list from inside every change gets an error, long before the stack runs out.
    static constexpr int kMaxChangeDepth = 16;
    static constexpr const char* kEndlessChanges = "a list handler changes its own list without end";

    void OnCreate() override { Init(); }
    void OnUpdate() override;
    void OnDestroy() override;

    int changes = 0;
    int loads = 0;
    int changeDepth = 0;
    /// A change ran inside another one since the outermost began.
    bool nestedChange = false;
    /// Counts every time that all cell objects went (a new template, the panel cache), for a cell that was on no
    /// list then.
    int clears = 0;
    friend struct ChangeScope;
};

/// Holds a change's depth while it runs, and refuses one nested too deeply.
struct ChangeScope {
    explicit ChangeScope(CellList& list);
    ~ChangeScope() { --list.changeDepth; }
    ChangeScope(const ChangeScope&) = delete;

    CellList& list;
};

template <class Body>
void CellList::Change(Body&& body) {
    const ChangeScope scope(*this);
    const bool outermost = changeDepth == 1;
    if (outermost) nestedChange = false;
    body();
    if (!outermost) return;
    for (int round = 0; nestedChange && isInit; ++round) {
        if (round == kMaxChangeDepth) throw std::runtime_error(kEndlessChanges);
        nestedChange = false;
        SyncWindow();
    }
}
