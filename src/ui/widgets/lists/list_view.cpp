#include "ui/widgets/lists/list_view.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/fields.h"

MIREL_REGISTER(ListView);

using namespace engine;

void ListView::Describe(Fields<ListView>& fields) {
    fields.Add("direction", &ListView::direction)
        .Add("padding", &ListView::padding)
        .Add("cellSize", &ListView::cellSize)
        .Add("cellSpace", &ListView::cellSpace)
        .Add("scrollRect", &ListView::scrollRect)
        .Add("nodeTemplate", &ListView::nodeTemplate)
        .Add("cellCreateInteval", &ListView::cellCreateInteval);
}

float ListView::Step() const {
    return cellSize[IsVertical() ? 1 : 0] + cellSpace;
}

float ListView::WindowStep() const {
    const float step = Step();
    return step > 0 ? step : 1;
}

void ListView::MeasureWindow() {
    // One cell, and one more for every step that still starts inside the rest of the viewport.
    const float rest = ViewportLength() - (cellSpace + 1);
    maxVisibleCells = rest > 0 ? 1 + CeilToInt(rest / WindowStep()) : 1;
}

bool ListView::Reload(int count) {
    Init();
    const int since = BeginLoad();
    cellsCount = std::max(0, count);
    // One at a time: a handler that reloads finds the others still in use, and its load lets go of them.
    while (!cellsUsed.empty() && !Reloaded(since)) {
        const Cell cell = cellsUsed.front();
        cellsUsed.pop_front();
        indices.erase(cell->index);
        FreeCell(cell);
    }
    if (Reloaded(since)) return false;
    indices.clear();
    UpdatePositionsAndContentSize();
    visibleCells = std::min(maxVisibleCells, cellsCount);
    headIndex = tailIndex = 0;
    return true;
}

void ListView::LoadData(int count) {
    const LoadScope scope(*this);
    if (Reload(count)) ScrollToOrigin();
}

void ListView::LoadData(int count, int scrollToIndex) {
    const LoadScope scope(*this);
    if (!Reload(count)) return;
    if (IsIndexValid(scrollToIndex)) {
        ScrollToIndex(scrollToIndex);
    } else {
        ScrollToOrigin();
    }
}

void ListView::LoadDataKeepScroll(int count) {
    const LoadScope scope(*this);
    if (Reload(count)) OnScrollUpdate({});
}

void ListView::SetContentSizeFor(int count) {
    const float total = static_cast<float>(count) * Step() - cellSpace;
    if (IsVertical()) {
        SetContainerSize(cellSize.x, total);
    } else {
        SetContainerSize(total, cellSize.y);
    }
}

void ListView::AppendPosition() {
    if (positions.empty()) {
        positions.push_back(IsVertical() ? -(static_cast<float>(padding.top) + cellSize.y / 2)
                                         : static_cast<float>(padding.left) + cellSize.x / 2);
    } else {
        positions.push_back(positions.back() + (IsVertical() ? -Step() : Step()));
    }
}

void ListView::UpdatePositionsAndContentSize() {
    SetContentSizeFor(cellsCount);
    while (static_cast<int>(positions.size()) < cellsCount) AppendPosition();
}

Vector2 ListView::GetCellPositionAtIndex(int idx) const {
    if (idx == ListViewCell::INVALID_INDEX) return Vector2::zero;
    const float x0 = static_cast<float>(padding.left) + cellSize.x / 2;
    const float y0 = -(static_cast<float>(padding.top) + cellSize.y / 2);
    // Without a cached place (after a new template) the formula gives it.
    const bool cached = idx >= 0 && idx < static_cast<int>(positions.size());
    const float along = static_cast<float>(idx) * Step();
    if (IsVertical()) return {x0, cached ? positions[static_cast<std::size_t>(idx)] : y0 - along};
    return {cached ? positions[static_cast<std::size_t>(idx)] : x0 + along, y0};
}

int ListView::GetBeginVisibleIndex(float offset) const {
    if (cellsCount == 0) return ListViewCell::INVALID_INDEX;
    const float lead = static_cast<float>(IsVertical() ? padding.top : padding.left);
    const int begin = std::max(0, ToInt((offset - lead) / WindowStep()));
    return std::min(begin, std::max(0, cellsCount - visibleCells));
}

int ListView::GetEndVisibleIndex(float offset) const {
    if (cellsCount == 0) return ListViewCell::INVALID_INDEX;
    return GetBeginVisibleIndex(offset) + visibleCells - 1;
}

std::pair<int, int> ListView::GetOffsetBeginAndEndIndex(float offset) const {
    const int begin = GetBeginVisibleIndex(offset);
    return {begin, begin + visibleCells - 1};
}

std::pair<int, int> ListView::GetCurrentOffsetBeginAndEndIndex() const {
    return GetOffsetBeginAndEndIndex(GetContentOffset());
}

ListView::Cell ListView::Find(int idx) const {
    if (!indices.contains(idx)) return nullptr;
    for (const Cell& cell : cellsUsed) {
        if (cell->index == idx) return cell;
    }
    return nullptr;
}

std::shared_ptr<ListViewCell> ListView::GetCellAtIndex(int idx) const {
    return Find(idx);
}

std::vector<std::shared_ptr<ListViewCell>> ListView::GetUsedCells() const {
    std::vector<Cell> cells;
    for (const Cell& cell : cellsUsed) {
        if (cell->node) cells.push_back(cell);
    }
    return cells;
}

void ListView::OnScrollUpdate(Vector2) {
    if (cellsCount == 0) return;
    const int begin = GetBeginVisibleIndex(GetContentOffset());
    if (begin == headIndex && !cellsUsed.empty()) return;
    const int end = begin + visibleCells - 1;
    const int since = LoadCount();

    if (cellsUsed.empty()) {
        for (int i = begin; i <= end && !Reloaded(since); ++i) CreateCellAtIndex(i, true);
    } else {
        // Toward the origin the last cell moves to the front, away from it the first to the back. A jump cycles the
        // cells once for every index in between.
        const bool backwards = begin <= headIndex && end <= tailIndex;
        const int steps = std::abs(begin - headIndex);
        for (int j = 1; j <= steps && !cellsUsed.empty(); ++j) {
            const Cell cell = backwards ? cellsUsed.back() : cellsUsed.front();
            backwards ? cellsUsed.pop_back() : cellsUsed.pop_front();
            indices.erase(cell->index);
            // Also for a cell whose object is still owed.
            if (!FreeCell(cell, true, true)) return;
            cell->index = backwards ? headIndex - j : tailIndex + j;
            if (backwards) {
                cellsUsed.push_front(cell);
            } else {
                cellsUsed.push_back(cell);
            }
            indices.insert(cell->index);
            if (cell->node) {
                Place(*cell);
                RaiseRefresh(*cell, false);
                if (Reloaded(since)) return;
            }
        }
    }
    if (Reloaded(since)) return;
    headIndex = begin;
    tailIndex = end;
}

void ListView::CreateCellAtIndex(int idx, bool isDownScroll) {
    bool isCreate = false;
    const Cell cell = DequeueCell(isCreate);
    cell->index = idx;
    InsertSortableCell(cell, isDownScroll);
    indices.insert(idx);
    if (!cell->node) return;
    cell->SetVisible(true);
    Place(*cell);
    RaiseRefresh(*cell, isCreate);
}

void ListView::InsertSortableCell(const Cell& cell, bool isDownScroll) {
    if (isDownScroll || cellsUsed.empty()) {
        cellsUsed.push_back(cell);
    } else {
        cellsUsed.push_front(cell);
    }
}

void ListView::UpdateData() {
    if (cellsCount <= 0 || !onCellUIRefresh) return;
    const int since = LoadCount();
    const std::deque<Cell> cells = cellsUsed;
    for (const Cell& cell : cells) {
        if (cell->node) RaiseRefresh(*cell, false);
        if (Reloaded(since)) return;
    }
}

void ListView::UpdateDataAtIndex(int index) {
    if (!onCellUIRefresh) return;
    if (const Cell cell = Find(index); cell && cell->node) RaiseRefresh(*cell, false);
}

void ListView::AddData(int addIndex) {
    if (addIndex < 0 || addIndex > cellsCount) return;
    const int oldCount = cellsCount++;
    visibleCells = std::min(maxVisibleCells, cellsCount);
    tailIndex = headIndex + visibleCells - 1;
    SetContentSizeFor(cellsCount);
    if (static_cast<int>(positions.size()) < cellsCount) {
        if (oldCount == 0) positions.clear();
        AppendPosition();
    }
    if (tailIndex < addIndex) return;

    const int since = LoadCount();
    for (int i = std::max(headIndex, addIndex); i <= tailIndex && !Reloaded(since); ++i) {
        if (!indices.contains(i)) {
            CreateCellAtIndex(i, true);
        } else if (const Cell cell = Find(i); cell && cell->node) {
            // The cells keep their indices; the data behind them has shifted.
            RaiseRefresh(*cell, false);
        }
    }
}

void ListView::RemoveData(int removeIdx) {
    if (cellsCount <= 0 || !IsIndexValid(removeIdx)) return;
    --cellsCount;
    const int oldVisible = visibleCells;
    visibleCells = std::min(maxVisibleCells, cellsCount);
    SetContentSizeFor(cellsCount);
    const int since = LoadCount();

    if (visibleCells < oldVisible) {
        // The whole list fits now: the old last cell goes.
        tailIndex = std::max(0, cellsCount - 1);
        if (const Cell cell = Find(cellsCount)) {
            cellsUsed.erase(std::find(cellsUsed.begin(), cellsUsed.end(), cell));
            indices.erase(cell->index);
            FreeCell(cell);
            if (Reloaded(since)) return;
        }
        if (cellsCount > 0 && onCellUIRefresh) {
            for (int i = removeIdx; i <= tailIndex && !Reloaded(since); ++i) {
                if (const Cell cell = Find(i); cell && cell->node) RaiseRefresh(*cell, false);
            }
        }
        return;
    }

    if (tailIndex < removeIdx) return;
    if (tailIndex == cellsCount) {
        // The window reached past the new end: it moves back one, and the old tail cell becomes the head.
        const Cell cell = Find(tailIndex);
        --headIndex;
        --tailIndex;
        if (!cell) return;
        cellsUsed.erase(std::find(cellsUsed.begin(), cellsUsed.end(), cell));
        indices.erase(cell->index);
        if (!FreeCell(cell, true)) return;
        cell->index = headIndex;
        cellsUsed.push_front(cell);
        indices.insert(cell->index);
        Place(*cell);
        UpdateData();
        return;
    }
    for (int i = std::max(headIndex, removeIdx); i <= tailIndex && !Reloaded(since); ++i) {
        if (const Cell cell = Find(i); cell && cell->node) RaiseRefresh(*cell, false);
    }
}

void ListView::ScrollToOrigin() {
    SetContentOffsetToOrigin();
    OnScrollUpdate({});
}

void ListView::ScrollToTerminal() {
    SetContentOffsetToTerminal();
    OnScrollUpdate({});
}

void ListView::ScrollToIndex(int idx, ScrollToIndexWay) {
    if (!IsIndexValid(idx)) return;
    if (ContentLength() <= ViewportLength()) return ScrollToOrigin();
    const int shown = GetEndVisibleIndex(0) + 1;
    const int start = idx - (shown - 1) / 2;
    if (start < 0) return ScrollToOrigin();
    if (start + shown > cellsCount) return ScrollToTerminal();

    RectTransform* content = Content();
    if (!content) return;
    Vector2 position = content->AnchoredPosition();
    const Vector2 centre = GetCellPositionAtIndex(start);
    if (IsVertical()) {
        position.y = -centre.y;
    } else {
        position.x = -centre.x;
    }
    content->SetAnchoredPosition(position);
    OnScrollUpdate({});
}

void ListView::OnUiCache() {
    CellList::OnUiCache();
    // Without this an AddData before the next load would make a cell for the old window, outside the data.
    headIndex = tailIndex = visibleCells = 0;
}
