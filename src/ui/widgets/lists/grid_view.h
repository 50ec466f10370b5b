#pragma once

#include <utility>

#include "ui/widgets/lists/cell_list.h"

/// A cell of a grid view, which also knows its line.
class GridViewCell : public ListViewCell {
public:
    void SetVisible(bool visible) override;

    int lineIndex = INVALID_INDEX;
};

/// The two-dimensional twin of the list view: recycled cells in lines of `lineCellNum`. A vertical grid fills each
/// row from the left and scrolls down a row at a time; a horizontal one fills each column from the top and scrolls
/// right. The window is a run of whole lines. Unlike the list, a reload raises no invalid events.
class GridView : public CellList {
public:
    using GridViewEvent = CellEvent;
    using GridViewEvent1 = CellEvent1;

    static void Describe(engine::Fields<GridView>& fields);

    GridView() : CellList(0.02f) {}

    /// Reloads, then scrolls to the origin. A count of 0 keeps the old content size.
    void LoadData(int count);
    /// Reloads, then jumps to the item's line; an index outside the data goes to the origin.
    void LoadData(int count, int scrollToIndex);
    void LoadDataKeepScroll(int count);
    void UpdateData();
    void UpdateDataAtIndex(int index);
    /// Has no effect.
    void UpdateCellsCount(int) {}
    void AddData(int addIndex);
    void RemoveData(int removeIdx);

    std::shared_ptr<GridViewCell> GetCellAtIndex(int idx) const;

    void ScrollToOrigin();
    void ScrollToTerminal();
    /// Jumps so that the item's line is near the middle; the end counts only full lines.
    void ScrollToIndex(int idx, ScrollToIndexWay way = ScrollToIndexWay::Immediate);

    void OnScrollUpdate(engine::Vector2 offsetRatio) override;
    void OnUiCache() override;

    int GetBeginVisibleLine(float offset) const;
    int GetEndVisibleLine(float offset) const;
    /// The first index of the window and one past its last full line's end, which may pass the data.
    std::pair<int, int> GetVisibleIndexRange(float offset) const;
    int BeginIndexOfLine(int line) const;
    engine::Vector2 GetCellPositionAtIndex(int idx) const;

    int HeadLineIndex() const { return headLineIndex; }
    int TailLineIndex() const { return tailLineIndex; }
    int MaxVisibleLines() const { return maxVisibleLines; }

    /// x between columns, y between rows.
    engine::Vector2 cellSpace;
    /// Cells to a line; below 1 counts as 1.
    int lineCellNum = 1;

private:
    using GridCell = std::shared_ptr<GridViewCell>;

    Cell MakeCell() const override { return std::make_shared<GridViewCell>(); }
    engine::Vector2 CellCentre(int index) const override { return GetCellPositionAtIndex(index); }
    void MeasureWindow() override;
    void ForgetPlaces() override;

    int LineCells() const { return std::max(1, lineCellNum); }
    int LinesFor(int count) const { return count / LineCells() + (count % LineCells() != 0 ? 1 : 0); }
    /// A cell and its gap along the axis, counted as 1 in the window arithmetic when it is none.
    float WindowStep() const;
    engine::Vector2 Centre(int index) const;
    void SyncWindow() override;
    /// Every item of the lines has its cell, and no other cell is live.
    bool IsWindowWhole(int first, int last) const;
    bool Reload(int count);
    void Add(int addIndex);
    void Remove(int removeIdx);
    /// The scrolls inside a change of the view.
    void JumpToOrigin();
    void JumpToTerminal();
    void JumpToIndex(int idx);
    void SetContentSize();
    /// Makes the window's missing cells at the current offset.
    void CreateMissingCells(int since);
    void CreateCellAtIndex(int idx, int colORrow);
    void InsertSortableCell(const Cell& cell, int idx);
    /// Takes a used cell, if it still is one, out onto the free stack. By value: the caller's reference may be an
    /// entry of `cellsUsed`.
    void Free(Cell cell);
    Cell Find(int idx) const;

    int linesCount = 0;
    std::vector<engine::Vector2> positions;
    int headLineIndex = -1;
    int tailLineIndex = -1;
    int maxVisibleLines = 0;
    int visibleLines = 0;
};
