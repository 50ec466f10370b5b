#include "ui/widgets/lists/grid_view.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/fields.h"

MIREL_REGISTER(GridView);

using namespace engine;

void GridViewCell::SetVisible(bool visible) {
    ListViewCell::SetVisible(visible);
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
    return Centre(idx);
}

void GridView::SetContentSize() {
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
    const int since = BeginLoad();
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
        positions.reserve(static_cast<std::size_t>(cellsCount));
        for (int i = 0; i < cellsCount; ++i) positions.push_back(Centre(i));
    }
    visibleLines = std::min(maxVisibleLines, linesCount);
    headLineIndex = tailLineIndex = -1;
    return !Reloaded(since);
}

void GridView::LoadData(int count) {
    const LoadScope scope(*this);
    if (Reload(count)) ScrollToOrigin();
}

void GridView::LoadData(int count, int scrollToIndex) {
    const LoadScope scope(*this);
    if (!Reload(count)) return;
    if (IsIndexValid(scrollToIndex)) {
        ScrollToIndex(scrollToIndex);
    } else {
        ScrollToOrigin();
    }
}

void GridView::LoadDataKeepScroll(int count) {
    const LoadScope scope(*this);
    if (Reload(count)) OnScrollUpdate({});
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
    return {begin * LineCells(), (begin + visibleLines) * LineCells() - 1};
}

GridView::Cell GridView::Find(int idx) const {
    if (!indices.contains(idx)) return nullptr;
    for (const Cell& cell : cellsUsed) {
        if (cell->index == idx) return cell;
    }
    return nullptr;
}

std::shared_ptr<GridViewCell> GridView::GetCellAtIndex(int idx) const {
    return std::static_pointer_cast<GridViewCell>(Find(idx));
}

void GridView::Free(Cell cell) {
    cellsUsed.erase(std::find(cellsUsed.begin(), cellsUsed.end(), cell));
    indices.erase(cell->index);
    FreeCell(cell);
}

void GridView::OnScrollUpdate(Vector2) {
    if (cellsCount == 0) return;
    const int first = GetBeginVisibleLine(GetContentOffset());
    const int last = first + visibleLines - 1;
    if (first == headLineIndex && last == tailLineIndex) return;
    headLineIndex = first;
    tailLineIndex = last;
    const int since = LoadCount();

    // Lines that left the window go first, so that the new ones reuse their cells.
    const auto lineOf = [](const Cell& cell) { return static_cast<const GridViewCell&>(*cell).lineIndex; };
    while (!cellsUsed.empty() && lineOf(cellsUsed.back()) < first && !Reloaded(since)) Free(cellsUsed.back());
    while (!cellsUsed.empty() && lineOf(cellsUsed.front()) > last && lineOf(cellsUsed.front()) < linesCount &&
           !Reloaded(since)) {
        Free(cellsUsed.front());
    }
    CreateMissingCells(since);
}

void GridView::CreateMissingCells(int since) {
    for (int line = headLineIndex; line <= tailLineIndex && line >= 0; ++line) {
        const int end = std::min((line + 1) * LineCells(), cellsCount);
        for (int i = line * LineCells(); i < end; ++i) {
            if (Reloaded(since)) return;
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
    if (!cell->node) return;
    cell->SetVisible(true);
    Place(*cell);
    RaiseRefresh(*cell, isCreate);
}

void GridView::InsertSortableCell(const Cell& cell, int idx) {
    const auto smaller =
        std::find_if(cellsUsed.begin(), cellsUsed.end(), [idx](const Cell& used) { return used->index < idx; });
    cellsUsed.insert(smaller, cell);
}

void GridView::UpdateData() {
    if (cellsCount <= 0 || !onCellUIRefresh) return;
    const int since = LoadCount();
    const std::deque<Cell> cells = cellsUsed;
    for (const Cell& cell : cells) {
        if (cell->node) RaiseRefresh(*cell, false);
        if (Reloaded(since)) return;
    }
}

void GridView::UpdateDataAtIndex(int index) {
    if (!onCellUIRefresh) return;
    if (const Cell cell = Find(index); cell && cell->node) RaiseRefresh(*cell, false);
}

void GridView::AddData(int addIndex) {
    if (addIndex < 0 || addIndex > cellsCount) return;
    const int added = cellsCount++;
    linesCount = LinesFor(cellsCount);
    visibleLines = std::min(maxVisibleLines, linesCount);
    SetContentSize();
    // After a new template the earlier places are gone too; they come from the formula, as they would when asked.
    positions.resize(std::min(positions.size(), static_cast<std::size_t>(added)));
    while (static_cast<int>(positions.size()) <= added) positions.push_back(Centre(static_cast<int>(positions.size())));

    const auto [start, end] = GetVisibleIndexRange(GetContentOffset());
    if (end < addIndex) return;
    const int since = LoadCount();
    for (int i = std::max(start, addIndex); i <= std::min(end, cellsCount - 1) && !Reloaded(since); ++i) {
        if (const Cell cell = Find(i)) {
            if (cell->node) RaiseRefresh(*cell, false);
        } else {
            CreateCellAtIndex(i, i / LineCells());
        }
    }
}

void GridView::RemoveData(int removeIdx) {
    if (cellsCount <= 0 || !IsIndexValid(removeIdx)) return;
    const int oldLines = linesCount;
    const auto [start, end] = GetVisibleIndexRange(GetContentOffset());
    const int last = --cellsCount;
    if (!positions.empty()) positions.pop_back();
    linesCount = LinesFor(cellsCount);
    if (linesCount != oldLines) {
        visibleLines = std::min(maxVisibleLines, linesCount);
        SetContentSize();
        headLineIndex = GetBeginVisibleLine(GetContentOffset());
        tailLineIndex = headLineIndex + visibleLines - 1;
    }
    const int since = LoadCount();
    if (end >= removeIdx) {
        if (end >= last) {
            if (const Cell cell = Find(last)) Free(cell);
        }
        for (int i = std::max(start, removeIdx); i <= std::min(end, cellsCount - 1) && onCellUIRefresh; ++i) {
            if (Reloaded(since)) return;
            if (const Cell cell = Find(i); cell && cell->node) RaiseRefresh(*cell, false);
        }
    }
    // A window that moved back a line would otherwise show blank rows until the next change of line.
    if (!Reloaded(since)) CreateMissingCells(since);
}

void GridView::ScrollToOrigin() {
    SetContentOffsetToOrigin();
    OnScrollUpdate({});
}

void GridView::ScrollToTerminal() {
    SetContentOffsetToTerminal();
    OnScrollUpdate({});
}

void GridView::ScrollToIndex(int idx, ScrollToIndexWay) {
    if (!IsIndexValid(idx)) return;
    if (ContentLength() <= ViewportLength()) return ScrollToOrigin();
    const int shown = GetEndVisibleLine(0) + 1;
    const int start = idx / LineCells() - (shown - 1) / 2;
    if (start < 0) return ScrollToOrigin();
    if (start + shown > cellsCount / LineCells()) return ScrollToTerminal();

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
    OnScrollUpdate({});
}

void GridView::OnUiCache() {
    CellList::OnUiCache();
    headLineIndex = tailLineIndex = -1;
    linesCount = visibleLines = 0;
}
