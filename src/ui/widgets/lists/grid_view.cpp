/*
 * Keeps live cells for a run of whole lines around the content offset and takes freed cells again
 * for the lines that scroll in. Loads go through Reload, then a jump or SyncWindow, which works
 * out the window's first and last line, frees the cells outside it and makes the missing ones.
 * Live cells sit in cellsUsed from the highest index at the front to the lowest at the back, and
 * indices holds the same item numbers for quick lookup. Refresh handlers may change the view in
 * the middle of a pass, so a pass takes a mark first and stops once Changed or Reloaded reports a
 * newer one.
 */
#include "ui/widgets/lists/grid_view.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/class_info.h"
#include "engine/core/fields.h"

MIREL_REGISTER(GridView);

using namespace engine;

void GridViewCell::SetVisible(bool visible) {
    ListViewCell::SetVisible(visible);
    // The line goes with the item, so a pooled cell carries no stale line until CreateCellAtIndex
    // gives it a new one.
    if (!visible) lineIndex = INVALID_INDEX;
}

void GridView::Describe(Fields<GridView>& fields) {
    fields.Add("direction", &GridView::direction)
        .Add("padding", &GridView::padding)
        .Add("cellSpace", &GridView::cellSpace)
        .Add("cellSize", &GridView::cellSize)
        .Add("lineCellNum", &GridView::lineCellNum)
        .Add("scrollRect", &GridView::scrollRect)
        .Add("nodeTemplate", &GridView::nodeTemplate)
        .Add("cellCreateInteval", &GridView::cellCreateInteval);
}

float GridView::WindowStep() const {
    const int axis = IsVertical() ? 1 : 0;
    const float step = cellSize[axis] + cellSpace[axis];
    return step > 0 ? step : 1;
}

void GridView::MeasureWindow() {
    const int axis = IsVertical() ? 1 : 0;
    maxVisibleLines = std::max(0, FloorToInt((ViewportLength() + cellSpace[axis]) / WindowStep())) + 2;
}

void GridView::ForgetPlaces() {
    // Cached places depend on cell size, gap, padding and line length; once they are gone,
    // GetCellPositionAtIndex computes from the current values.
    positions.clear();
}

Vector2 GridView::Centre(int index) const {
    const int line = index / LineCells();
    const int slot = index % LineCells();
    const Vector2 step = cellSize + cellSpace;
    const float x0 = static_cast<float>(padding.left) + cellSize.x / 2;
    const float y0 = -(static_cast<float>(padding.top) + cellSize.y / 2);
    const auto times = [](int count, float length) { return static_cast<float>(count) * length; };
    if (IsVertical()) return {x0 + times(slot, step.x), y0 - times(line, step.y)};
    return {x0 + times(line, step.x), y0 - times(slot, step.y)};
}

Vector2 GridView::GetCellPositionAtIndex(int idx) const {
    if (idx == ListViewCell::INVALID_INDEX) return Vector2::zero;
    // Without a cached place (after a new template) the formula gives it.
    if (idx >= 0 && idx < static_cast<int>(positions.size())) return positions[static_cast<std::size_t>(idx)];
    // Items from kMaxCachedPlaces on are not cached at all, so they take this path too.
    return Centre(idx);
}

void GridView::SetContentSize() {
    // A run of n cells has n - 1 gaps, hence the one gap taken off: 4 rows of 50 with gaps of 10
    // make 4 * 60 - 10 = 230. Across the axis the size is that of a full line, even when there are
    // fewer items.
    const Vector2 step = cellSize + cellSpace;
    const auto times = [](int count, float length) { return static_cast<float>(count) * length; };
    if (IsVertical()) {
        SetContainerSize(times(LineCells(), step.x) - cellSpace.x, times(linesCount, step.y) - cellSpace.y);
    } else {
        SetContainerSize(times(linesCount, step.x) - cellSpace.x, times(LineCells(), step.y) - cellSpace.y);
    }
}

bool GridView::Reload(int count) {
    Init();
    const int since = MarkLoad();
    cellsCount = std::max(0, count);
    for (const Cell& cell : cellsUsed) {
        cellsFreed.push_back(cell);
        cell->SetVisible(false);
    }
    cellsUsed.clear();
    indices.clear();
    positions.clear();
    if (cellsCount > 0) {
        linesCount = LinesFor(cellsCount);
        SetContentSize();
        // The cap keeps a huge count from costing a huge cache; places past it come from the
        // formula.
        const int cached = std::min(cellsCount, kMaxCachedPlaces);
        positions.reserve(static_cast<std::size_t>(cached));
        for (int i = 0; i < cached; ++i) positions.push_back(Centre(i));
    }
    visibleLines = std::min(maxVisibleLines, linesCount);
    // No window of a filled view starts at line -1, so the next SyncWindow cannot take its early
    // return.
    headLineIndex = tailLineIndex = -1;
    // False tells the caller that a newer load has run, whose scroll position and window must be
    // left alone.
    return !Reloaded(since);
}

void GridView::LoadData(int count) {
    Change([&] {
        if (Reload(count)) JumpToOrigin();
    });
}

void GridView::LoadData(int count, int scrollToIndex) {
    Change([&] {
        if (!Reload(count)) return;
        if (IsIndexValid(scrollToIndex)) {
            JumpToIndex(scrollToIndex);
        } else {
            JumpToOrigin();
        }
    });
}

void GridView::LoadDataKeepScroll(int count) {
    Change([&] {
        if (Reload(count)) SyncWindow();
    });
}

int GridView::GetBeginVisibleLine(float offset) const {
    if (cellsCount == 0) return ListViewCell::INVALID_INDEX;
    const float lead = static_cast<float>(IsVertical() ? padding.top : padding.left);
    const int begin = std::max(0, ToInt((offset - lead) / WindowStep()));
    return std::min(begin, std::max(0, linesCount - visibleLines));
}

int GridView::GetEndVisibleLine(float offset) const {
    if (cellsCount == 0) return ListViewCell::INVALID_INDEX;
    return GetBeginVisibleLine(offset) + visibleLines - 1;
}

std::pair<int, int> GridView::GetVisibleIndexRange(float offset) const {
    const int begin = GetBeginVisibleLine(offset);
    // The second index is inclusive and may lie past the data when the last line is partly filled:
    // 10 items in lines of 3 with 4 lines visible give 0 to 11. Callers limit it to cellsCount -
    // 1.
    return {BeginIndexOfLine(begin), BeginIndexOfLine(begin + visibleLines) - 1};
}

int GridView::BeginIndexOfLine(int line) const {
    // A huge count has lines whose ends lie beyond what an int holds.
    const std::int64_t index = static_cast<std::int64_t>(line) * LineCells();
    return static_cast<int>(
        std::clamp<std::int64_t>(index, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

GridView::Cell GridView::Find(int idx) const {
    if (!indices.contains(idx)) return nullptr;
    for (const Cell& cell : cellsUsed) {
        if (cell->index == idx) return cell;
    }
    return nullptr;
}

std::shared_ptr<GridViewCell> GridView::GetCellAtIndex(int idx) const {
    // The cast holds because MakeCell creates nothing but GridViewCell objects.
    return std::static_pointer_cast<GridViewCell>(Find(idx));
}

void GridView::Free(Cell cell) {
    const auto place = std::find(cellsUsed.begin(), cellsUsed.end(), cell);
    if (place == cellsUsed.end()) return;
    // The cell leaves both collections before FreeCell gets it, so code that runs from there finds
    // a window without it. Its index is read here, while it still names the item.
    cellsUsed.erase(place);
    indices.erase(cell->index);
    FreeCell(cell);
}

bool GridView::IsWindowWhole(int first, int last) const {
    const int begin = BeginIndexOfLine(first);
    const int end = std::min(BeginIndexOfLine(last + 1), cellsCount);
    if (static_cast<int>(cellsUsed.size()) != std::max(0, end - begin) || indices.size() != cellsUsed.size())
        return false;
    return std::ranges::all_of(cellsUsed, [&](const Cell& cell) { return cell->index >= begin && cell->index < end; });
}

void GridView::OnScrollUpdate(Vector2) {
    Change([&] { SyncWindow(); });
}

void GridView::SyncWindow() {
    if (cellsCount == 0) return;
    const int first = GetBeginVisibleLine(GetContentOffset());
    const int last = first + visibleLines - 1;
    // Equal line numbers are not enough: an interrupted pass or a changed count can leave gaps in
    // the same lines.
    if (first == headLineIndex && last == tailLineIndex && IsWindowWhole(first, last)) return;
    headLineIndex = first;
    tailLineIndex = last;
    const int since = MarkChange();

    // Lines that left the window go first, so that the new ones reuse their cells.
    const auto lineOf = [](const Cell& cell) { return static_cast<const GridViewCell&>(*cell).lineIndex; };
    while (!cellsUsed.empty() && lineOf(cellsUsed.back()) < first && !Changed(since)) Free(cellsUsed.back());
    while (!cellsUsed.empty() && lineOf(cellsUsed.front()) > last && lineOf(cellsUsed.front()) < linesCount &&
           !Changed(since)) {
        Free(cellsUsed.front());
    }
    // What a failed or interrupted pass left outside the window goes too.
    const std::deque<Cell> cells = cellsUsed;
    for (const Cell& cell : cells) {
        if (Changed(since)) return;
        if (lineOf(cell) < first || lineOf(cell) > last || cell->index >= cellsCount) Free(cell);
    }
    CreateMissingCells(since);
}

void GridView::CreateMissingCells(int since) {
    // A head line of -1 means that there is no window, and the loop then makes nothing.
    for (int line = headLineIndex; line <= tailLineIndex && line >= 0; ++line) {
        const int end = std::min(BeginIndexOfLine(line + 1), cellsCount);
        for (int i = BeginIndexOfLine(line); i < end; ++i) {
            // Checked before each cell, since the refresh of the previous one may have changed the
            // view and made these lines obsolete.
            if (Changed(since)) return;
            if (!indices.contains(i)) CreateCellAtIndex(i, line);
        }
    }
}

void GridView::CreateCellAtIndex(int idx, int colORrow) {
    bool isCreate = false;
    const Cell cell = DequeueCell(isCreate);
    cell->index = idx;
    static_cast<GridViewCell&>(*cell).lineIndex = colORrow;
    InsertSortableCell(cell, idx);
    indices.insert(idx);
    // A cell without an object is already registered by now, so it keeps its place in the window
    // and no second cell is made for the item.
    if (!cell->node) return;
    cell->SetVisible(true);
    Place(*cell);
    // The handler runs last, when the cell is registered, visible and placed, as it may call back
    // into the view.
    RaiseRefresh(*cell, isCreate);
}

void GridView::InsertSortableCell(const Cell& cell, int idx) {
    // Keeps the descending order that SyncWindow relies on: with 6, 5, 3 live, item 4 goes in
    // before 3.
    const auto smaller =
        std::find_if(cellsUsed.begin(), cellsUsed.end(), [idx](const Cell& used) { return used->index < idx; });
    cellsUsed.insert(smaller, cell);
}

void GridView::UpdateData() {
    if (cellsCount <= 0 || !onCellUIRefresh) return;
    const int since = ChangeCount();
    // Handlers may alter cellsUsed, so the walk goes over a copy.
    const std::deque<Cell> cells = cellsUsed;
    for (const Cell& cell : cells) {
        if (cell->node) RaiseRefresh(*cell, false);
        if (Changed(since)) return;
    }
}

void GridView::UpdateDataAtIndex(int index) {
    if (!onCellUIRefresh) return;
    if (const Cell cell = Find(index); cell && cell->node) RaiseRefresh(*cell, false);
}

void GridView::AddData(int addIndex) {
    // An index equal to the count appends. The largest int is refused because the increment in Add
    // would overflow.
    if (addIndex < 0 || addIndex > cellsCount || cellsCount == std::numeric_limits<int>::max()) return;
    Change([&] { Add(addIndex); });
}

void GridView::Add(int addIndex) {
    const int since = MarkChange();
    const int added = cellsCount++;
    linesCount = LinesFor(cellsCount);
    visibleLines = std::min(maxVisibleLines, linesCount);
    SetContentSize();
    // After a new template the earlier places are gone too; they come from the formula, as they would when asked.
    positions.resize(std::min(positions.size(), static_cast<std::size_t>(added)));
    if (added < kMaxCachedPlaces) {
        while (static_cast<int>(positions.size()) <= added) {
            positions.push_back(Centre(static_cast<int>(positions.size())));
        }
    }

    const auto [start, end] = GetVisibleIndexRange(GetContentOffset());
    if (end < addIndex) return;
    // Places belong to indices, so live cells stay put and are refreshed for the data that moved
    // up by one. Adding at 5 to 7 items refreshes cells 5 and 6 and makes cell 7, if the window
    // reaches that far.
    for (int i = std::max(start, addIndex); i <= std::min(end, cellsCount - 1) && !Changed(since); ++i) {
        if (const Cell cell = Find(i)) {
            if (cell->node) RaiseRefresh(*cell, false);
        } else {
            CreateCellAtIndex(i, i / LineCells());
        }
    }
}

void GridView::RemoveData(int removeIdx) {
    if (cellsCount <= 0 || !IsIndexValid(removeIdx)) return;
    Change([&] { Remove(removeIdx); });
}

void GridView::Remove(int removeIdx) {
    const int since = MarkChange();
    const int oldLines = linesCount;
    // Taken before the count drops, so that the range still includes the old last item.
    const auto [start, end] = GetVisibleIndexRange(GetContentOffset());
    const int last = --cellsCount;
    if (static_cast<int>(positions.size()) > cellsCount) positions.resize(static_cast<std::size_t>(cellsCount));
    linesCount = LinesFor(cellsCount);
    if (linesCount != oldLines) {
        visibleLines = std::min(maxVisibleLines, linesCount);
        SetContentSize();
        headLineIndex = GetBeginVisibleLine(GetContentOffset());
        tailLineIndex = headLineIndex + visibleLines - 1;
    }
    if (end >= removeIdx) {
        if (end >= last) {
            // The cell of the old last index goes, not the one at removeIdx, as the data shifts
            // down through the cells. Removing item 2 of 7 frees cell 6 and refreshes 2 to 5.
            if (const Cell cell = Find(last)) Free(cell);
        }
        for (int i = std::max(start, removeIdx); i <= std::min(end, cellsCount - 1) && onCellUIRefresh; ++i) {
            if (Changed(since)) return;
            if (const Cell cell = Find(i); cell && cell->node) RaiseRefresh(*cell, false);
        }
    }
    // A window that moved back a line would otherwise show blank rows until the next change of line.
    if (!Changed(since)) CreateMissingCells(since);
}

void GridView::ScrollToOrigin() {
    Change([&] { JumpToOrigin(); });
}

void GridView::ScrollToTerminal() {
    Change([&] { JumpToTerminal(); });
}

void GridView::ScrollToIndex(int idx, ScrollToIndexWay) {
    Change([&] { JumpToIndex(idx); });
}

void GridView::JumpToOrigin() {
    SetContentOffsetToOrigin();
    SyncWindow();
}

void GridView::JumpToTerminal() {
    SetContentOffsetToTerminal();
    SyncWindow();
}

void GridView::JumpToIndex(int idx) {
    if (!IsIndexValid(idx)) return;
    if (ContentLength() <= ViewportLength()) return JumpToOrigin();
    const int shown = GetEndVisibleLine(0) + 1;
    const int start = idx / LineCells() - (shown - 1) / 2;
    if (start < 0) return JumpToOrigin();
    if (start + shown > cellsCount / LineCells()) return JumpToTerminal();

    RectTransform* content = Content();
    if (!content) return;
    Vector2 position = content->AnchoredPosition();
    const Vector2 centre = GetCellPositionAtIndex(start * LineCells());
    if (IsVertical()) {
        position.y = -centre.y;
    } else {
        position.x = -centre.x;
    }
    content->SetAnchoredPosition(position);
    SyncWindow();
}

void GridView::OnUiCache() {
    CellList::OnUiCache();
    // Returns to the state without a window, so that CreateMissingCells makes nothing until lines
    // are worked out again.
    headLineIndex = tailLineIndex = -1;
    linesCount = visibleLines = 0;
}
