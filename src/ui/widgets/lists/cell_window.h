#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/canvas/controls/scroller.h"
#include "engine/canvas/layout/alignment.h"
#include "engine/canvas/layout/layout_element.h"
#include "engine/core/scene_object.h"

/// A cell of a view that recycles them: the item that it shows and the object that shows it.
class RecycledCell {
public:
    static constexpr int INVALID_INDEX = -1;

    virtual ~RecycledCell() = default;

    /// Shows or hides the object; hiding also clears the index.
    virtual void SetVisible(bool visible);

    int index = INVALID_INDEX;
    engine::Ref<engine::SceneObject> node;
    engine::Ref<engine::LayoutElement> layoutElement;
    /// The name of the template that the cell came from; empty for a view with one template.
    std::string type;
};

/// A view that scrolls its own content and keeps alive only the cells that cover the view and a margin, the items
/// `headIndex` to `tailIndex` - 1 of `cellsCount`. As the content moves, cells are made or taken from their kind's
/// pool at one end and handed back at the other; a cell made or dropped at the leading end shifts the content so that
/// the others stay where they are. A negative count has no ends.
///
/// Handlers may reload the view that calls them: a pass that finds that a load ran meanwhile stops and leaves the new
/// window alone.
class CellWindow : public engine::Scroller {
public:
    using Cell = std::shared_ptr<RecycledCell>;

    /// The live cell of that item, or none.
    Cell CellAt(int index) const;
    int CellsCount() const { return cellsCount; }
    int HeadIndex() const { return headIndex; }
    int TailIndex() const { return tailIndex; }
    const std::deque<Cell>& UsedCells() const { return cellsUsed; }
    /// Every cell object ever made, live or pooled.
    int CellObjectCount() const { return cellObjects; }

    /// Fills the view from item `offsetCells` on, scrolled to the start.
    void LoadData(int _cellsCount, int offsetCells);
    /// Fills the view so that it ends `offsetCells` items before the end, scrolled to the end.
    void LoadDataReverse(int _cellsCount, int offsetCells);
    /// Rebuilds the live cells for a new count from the first one, without moving the content.
    void LoadDataKeepScroll(int _cellsCount);
    /// Brings item `index` to the leading edge, at once when `speed` is 0 or less, else at `speed` units a second.
    void SrollToIndex(int index, float speed);

    float threshold = 0;

protected:
    /// How the kinds of view differ besides their motion.
    struct WindowRules {
        /// The loads do nothing until Init has run, instead of running it.
        bool loadsNeedInit = false;
        /// The normalised position reads 0.5 without live cells, instead of the plain ratio of the boxes.
        bool emptyReadsHalf = false;
    };

    CellWindow(engine::ScrollRules motionRules, WindowRules windowRules)
        : Scroller(motionRules), windowRules(windowRules) {}

    virtual bool IsVertical() const = 0;
    /// Anchored at the end: the loads fill from the last item backwards.
    virtual bool IsReversed() const { return false; }
    /// Runs before every load: false when the view cannot load yet.
    virtual bool PrepareLoad() = 0;
    /// The kind of an item's cell; throws if it has none.
    virtual std::string CellKind(int index) = 0;
    virtual Cell MakeCell() = 0;
    /// Raises the refresh event for a cell that has just been shown and placed, and gives it its size.
    virtual void Fill(RecycledCell& cell) = 0;
    /// Raises the invalid event for a cell that is about to be hidden.
    virtual void Release(RecycledCell& cell) = 0;

    /// The cell's length along the axis, one spacing included.
    float GetCellSize(const RecycledCell& cell) const;
    /// Moves the content by `value` towards the tail.
    engine::Vector2 GetDirectionVector(float value) const;

    float NewCellAtHead();
    float NewCellAtTail();
    float DeleteCellAtHead();
    float DeleteCellAtTail();
    /// Re-anchors the window after a jump, else grows and shrinks it at its ends.
    bool UpdateCells(engine::Bounds view, engine::Bounds content) override;

    float contentSpacing() const;
    engine::RectOffset padding() const;

    enum class TemplateSizing {
        /// Each template's layout element, made if missing, takes the size of its rectangle.
        Always,
        /// Only a template without a layout element gets one of its rectangle's size.
        WhenMissing,
        Never,
    };

    /// Each child of the content, last first, becomes an inactive template named after its object; throws for a name
    /// that two share.
    void CollectTemplates(TemplateSizing sizing);
    /// Gives the content a layout group along the axis that controls its children's sizes.
    void EnsureLayoutGroup();

    void OnDestroy() override;
    void OnBeginDrag(engine::PointerEvent& event) override;

    float NormalizedPositionOn(int axis) override;
    void SetNormalizedPositionOn(int axis, float value) override;

    int cellsCount = 0;
    int headIndex = 0;
    int tailIndex = 0;
    std::deque<Cell> cellsUsed;
    std::map<std::string, std::deque<Cell>> cellsFreed;
    std::map<std::string, engine::Ref<engine::SceneObject>> cellTemplates;
    mutable float m_ContentSpacing = -1;
    mutable std::optional<engine::RectOffset> m_padding;

private:
    /// Grows and shrinks the window at its two ends, the tail first, to cover the view and the threshold.
    bool FollowView(const engine::Bounds& view, const engine::Bounds& content);
    /// A load's common start after PrepareLoad.
    void BeginLoad();
    /// Lets go of every live cell; false when a handler reloaded meanwhile.
    bool ReleaseAll();
    /// Adds cells at one end until they cover the view's length less the leading padding; gives their total.
    float FillView(bool atHead);
    void FinishLoad();

    Cell CreateCellAtIndex(int index, bool atEnd);
    void MoveCellToCache(const Cell& cell, bool atEnd);
    engine::Bounds GetBounds4Item(int index) const;
    float ViewLength();
    float LeadingPadding() const;
    /// Where a box begins and ends along the flow of the items, which grows from the head towards the tail.
    float HeadOf(const engine::Bounds& box) const;
    float TailOf(const engine::Bounds& box) const;
    bool IsMoving() const;
    /// The axis along which the items run: 0 or 1.
    int Axis() const { return IsVertical() ? 1 : 0; }

    /// The live cells' average length along the axis, with the padding shared out; none without live cells.
    std::optional<float> AverageLength(const engine::Bounds& content) const;
    /// For a view that lies wholly beyond the content, as after a jump: lets go of the live cells and fills the view
    /// anew from the item that the live cells' average length puts at its leading edge (at its trailing one under
    /// reverseDirection). Bounded, the content keeps to the list's ends. False when the view is not beyond it.
    bool Reanchor(const engine::Bounds& view, const engine::Bounds& content);
    /// How far item `index` lies from its place at the view's edge, as the live cells' average length estimates.
    std::optional<float> EstimatedDistance(int index);

    engine::Routine ScrollToIndexRoutine(int index, float speed);
    /// How far a step towards the end may go before the content's end reaches the view's far edge, once the last
    /// item is live; none while that is not so.
    std::optional<float> RoomBeforeEnd();

    WindowRules windowRules;
    /// Counts the loads, so that a pass can tell that a handler reloaded meanwhile.
    int loads = 0;
    int loadDepth = 0;
    int cellObjects = 0;
};
