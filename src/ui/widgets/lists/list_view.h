#pragma once

#include <utility>

#include "ui/widgets/lists/cell_list.h"

/// A list of recycled cells along one axis: vertical lists run top to bottom, horizontal ones left to right. Only
/// as many cell objects exist as can be seen at once; the list tells the scripts through its two events to fill a
/// cell with an item or to let go of it.
class ListView : public CellList {
public:
    using ListViewEvent = CellEvent;
    using ListViewEvent1 = CellEvent1;

    static void Describe(engine::Fields<ListView>& fields);

    ListView() : CellList(0) {}

    /// Reloads, then scrolls to the origin.
    void LoadData(int count);
    /// Reloads, then jumps to the item; an index outside the data goes to the origin.
    void LoadData(int count, int scrollToIndex);
    /// Reloads where the content stands.
    void LoadDataKeepScroll(int count);
    /// Refreshes every shown cell.
    void UpdateData();
    void UpdateDataAtIndex(int index);
    /// One item came at `addIndex`; `cellsCount` appends.
    void AddData(int addIndex);
    void RemoveData(int removeIdx);

    std::shared_ptr<ListViewCell> GetCellAtIndex(int idx) const;
    /// The used cells whose object exists, in order.
    std::vector<std::shared_ptr<ListViewCell>> GetUsedCells() const;

    void ScrollToOrigin();
    void ScrollToTerminal();
    /// Jumps so that the item is near the middle of the viewport.
    void ScrollToIndex(int idx, ScrollToIndexWay way = ScrollToIndexWay::Immediate);

    std::pair<int, int> GetCurrentOffsetBeginAndEndIndex() const;
    std::pair<int, int> GetOffsetBeginAndEndIndex(float offset) const;
    int GetBeginVisibleIndex(float offset) const;
    int GetEndVisibleIndex(float offset) const;
    engine::Vector2 GetCellPositionAtIndex(int idx) const;

    /// Hears the scroll view; the argument is not used.
    void OnScrollUpdate(engine::Vector2 offsetRatio) override;
    void OnUiCache() override;

    int HeadIndex() const { return headIndex; }
    int TailIndex() const { return tailIndex; }
    int MaxVisibleCells() const { return maxVisibleCells; }

    /// The gap between neighbouring cells along the axis.
    float cellSpace = 0;

private:
    static constexpr int kMaxCycledSteps = kMaxCachedPlaces;

    Cell MakeCell() const override { return std::make_shared<ListViewCell>(); }
    engine::Vector2 CellCentre(int index) const override { return GetCellPositionAtIndex(index); }
    void MeasureWindow() override;
    void ForgetPlaces() override { positions.clear(); }

    /// The length of a cell and its gap, counted as 1 in the window arithmetic when it is none.
    float Step() const;
    float WindowStep() const;
    void SyncWindow() override;
    /// False when a handler reloaded meanwhile.
    bool Reload(int count);
    void Add(int addIndex);
    void Remove(int removeIdx);
    /// The scrolls inside a change of the view.
    void JumpToOrigin();
    void JumpToTerminal();
    void JumpToIndex(int idx);
    void UpdatePositionsAndContentSize();
    void SetContentSizeFor(int count);
    void AppendPosition();
    void CreateCellAtIndex(int idx, bool isDownScroll);
    void InsertSortableCell(const Cell& cell, bool isDownScroll);
    Cell Find(int idx) const;

    std::vector<float> positions;
    int headIndex = 0;
    int tailIndex = 0;
    int maxVisibleCells = 0;
    int visibleCells = 0;
};
