#include "ui/widgets/lists/list_view.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>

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
    const int since = MarkLoad();
    // One at a time, each off the window before its handler runs: a handler that reloads finds the others still in
    // use, and its load lets go of them. The new count applies once the old window is gone, so that a handler that
    // fails leaves the old view, whole.
    while (!cellsUsed.empty()) {
        const Cell cell = cellsUsed.front();
        cellsUsed.pop_front();
        ++headIndex;
        indices.erase(cell->index);
        FreeCell(cell);
        if (Reloaded(since)) return false;
    }
    cellsCount = std::max(0, count);
    indices.clear();
    UpdatePositionsAndContentSize();
    visibleCells = std::min(maxVisibleCells, cellsCount);
    headIndex = tailIndex = 0;
    return true;
}

void ListView::LoadData(int count) {
    Change([&] {
        if (Reload(count)) JumpToOrigin();
    });
}

void ListView::LoadData(int count, int scrollToIndex) {
    Change([&] {
        if (!Reload(count)) return;
        if (IsIndexValid(scrollToIndex)) {
            JumpToIndex(scrollToIndex);
        } else {
            JumpToOrigin();
        }
    });
}

void ListView::LoadDataKeepScroll(int count) {
    Change([&] {
        if (Reload(count)) SyncWindow();
    });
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
    while (static_cast<int>(positions.size()) < std::min(cellsCount, kMaxCachedPlaces)) AppendPosition();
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
    Change([&] { SyncWindow(); });
}

void ListView::SyncWindow() {
    if (cellsCount == 0) return;
    const int begin = GetBeginVisibleIndex(GetContentOffset());
    const int end = begin + visibleCells - 1;
    if (begin == headIndex && !cellsUsed.empty() && tailIndex == end &&
        static_cast<int>(cellsUsed.size()) == visibleCells) {
        return;
    }
    const int since = MarkChange();

    // The window always holds the cells of `headIndex` to `tailIndex`, also while a handler runs.
    // Toward the origin the last cell moves to the front, away from it the first to the back. A jump cycles the
    // cells once for every index in between; one so far that only a huge count allows lets go of the window below
    // and fills it anew.
    const int steps = static_cast<int>(std::min<std::int64_t>(std::abs(std::int64_t{begin} - headIndex), INT_MAX));
    if (!cellsUsed.empty() && steps <= kMaxCycledSteps) {
        const bool backwards = begin <= headIndex && end <= tailIndex;
        for (int j = 1; j <= steps && !cellsUsed.empty(); ++j) {
            const Cell cell = backwards ? cellsUsed.back() : cellsUsed.front();
            if (backwards) {
                cellsUsed.pop_back();
                --tailIndex;
            } else {
                cellsUsed.pop_front();
                ++headIndex;
            }
            indices.erase(cell->index);
            // Also for a cell whose object is still owed.
            if (!FreeCell(cell, {.reuse = true, .evenWithoutObject = true})) return;
            if (backwards) {
                cell->index = --headIndex;
                cellsUsed.push_front(cell);
            } else {
                cell->index = ++tailIndex;
                cellsUsed.push_back(cell);
            }
            indices.insert(cell->index);
            if (cell->node) {
                Place(*cell);
                RaiseRefresh(*cell, false);
                if (Changed(since)) return;
            }
        }
    }

    // A window that a failed or interrupted pass left short or long comes right here.
    while (!cellsUsed.empty() && tailIndex > end) {
        const Cell cell = cellsUsed.back();
        cellsUsed.pop_back();
        --tailIndex;
        indices.erase(cell->index);
        FreeCell(cell);
        if (Changed(since)) return;
    }
    while (!cellsUsed.empty() && headIndex < begin) {
        const Cell cell = cellsUsed.front();
        cellsUsed.pop_front();
        ++headIndex;
        indices.erase(cell->index);
        FreeCell(cell);
        if (Changed(since)) return;
    }
    if (cellsUsed.empty()) headIndex = tailIndex = begin;
    for (int i = cellsUsed.empty() ? begin : tailIndex + 1; i <= end; ++i) {
        CreateCellAtIndex(i, true);
        if (Changed(since)) return;
    }
    while (headIndex > begin) {
        CreateCellAtIndex(headIndex - 1, false);
        if (Changed(since)) return;
    }
}

void ListView::CreateCellAtIndex(int idx, bool isDownScroll) {
    bool isCreate = false;
    const Cell cell = DequeueCell(isCreate);
    cell->index = idx;
    if (cellsUsed.empty()) {
        headIndex = tailIndex = idx;
    } else if (isDownScroll) {
        tailIndex = idx;
    } else {
        headIndex = idx;
    }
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
    const int since = ChangeCount();
    const std::deque<Cell> cells = cellsUsed;
    for (const Cell& cell : cells) {
        if (cell->node) RaiseRefresh(*cell, false);
        if (Changed(since)) return;
    }
}

void ListView::UpdateDataAtIndex(int index) {
    if (!onCellUIRefresh) return;
    if (const Cell cell = Find(index); cell && cell->node) RaiseRefresh(*cell, false);
}

void ListView::AddData(int addIndex) {
    if (addIndex < 0 || addIndex > cellsCount || cellsCount == std::numeric_limits<int>::max()) return;
    Change([&] { Add(addIndex); });
}

void ListView::Add(int addIndex) {
    const int since = MarkChange();
    const int oldCount = cellsCount++;
    visibleCells = std::min(maxVisibleCells, cellsCount);
    // The window's new tail; `tailIndex` follows as its cells are made.
    const int last = headIndex + visibleCells - 1;
    SetContentSizeFor(cellsCount);
    if (static_cast<int>(positions.size()) < std::min(cellsCount, kMaxCachedPlaces)) {
        if (oldCount == 0) positions.clear();
        AppendPosition();
    }
    if (last < addIndex) return;

    // The cells keep their indices; the data behind them has shifted.
    for (int i = std::max(headIndex, addIndex); !cellsUsed.empty() && i <= std::min(last, tailIndex); ++i) {
        if (const Cell cell = Find(i); cell && cell->node) RaiseRefresh(*cell, false);
        if (Changed(since)) return;
    }
    for (int i = cellsUsed.empty() ? headIndex : tailIndex + 1; i <= last; ++i) {
        CreateCellAtIndex(i, true);
        if (Changed(since)) return;
    }
}

void ListView::RemoveData(int removeIdx) {
    if (cellsCount <= 0 || !IsIndexValid(removeIdx)) return;
    Change([&] { Remove(removeIdx); });
}

void ListView::Remove(int removeIdx) {
    const int since = MarkChange();
    --cellsCount;
    const int oldVisible = visibleCells;
    visibleCells = std::min(maxVisibleCells, cellsCount);
    SetContentSizeFor(cellsCount);
    // Only a cell beyond the new count is the window's last.
    const auto takeLast = [this] {
        const Cell cell = cellsUsed.back();
        cellsUsed.pop_back();
        --tailIndex;
        indices.erase(cell->index);
        return cell;
    };

    if (visibleCells < oldVisible) {
        // The whole list fits now: the old last cell goes.
        if (!cellsUsed.empty() && cellsUsed.back()->index == cellsCount) {
            FreeCell(takeLast());
            if (Changed(since)) return;
        }
        if (cellsUsed.empty()) tailIndex = std::max(0, cellsCount - 1);
        if (cellsCount > 0 && onCellUIRefresh) {
            for (int i = removeIdx; i <= tailIndex && !Changed(since); ++i) {
                if (const Cell cell = Find(i); cell && cell->node) RaiseRefresh(*cell, false);
            }
        }
        return;
    }

    if (tailIndex < removeIdx) return;
    if (tailIndex == cellsCount) {
        // The window reached past the new end: it moves back one, and the old tail cell becomes the head.
        if (cellsUsed.empty()) {
            --headIndex;
            --tailIndex;
            return;
        }
        const Cell cell = takeLast();
        if (!FreeCell(cell, {.reuse = true})) return;
        cell->index = --headIndex;
        cellsUsed.push_front(cell);
        indices.insert(cell->index);
        Place(*cell);
        UpdateData();
        return;
    }
    for (int i = std::max(headIndex, removeIdx); i <= tailIndex && !Changed(since); ++i) {
        if (const Cell cell = Find(i); cell && cell->node) RaiseRefresh(*cell, false);
    }
}

void ListView::ScrollToOrigin() {
    Change([&] { JumpToOrigin(); });
}

void ListView::ScrollToTerminal() {
    Change([&] { JumpToTerminal(); });
}

void ListView::ScrollToIndex(int idx, ScrollToIndexWay) {
    Change([&] { JumpToIndex(idx); });
}

void ListView::JumpToOrigin() {
    SetContentOffsetToOrigin();
    SyncWindow();
}

void ListView::JumpToTerminal() {
    SetContentOffsetToTerminal();
    SyncWindow();
}

void ListView::JumpToIndex(int idx) {
    if (!IsIndexValid(idx)) return;
    if (ContentLength() <= ViewportLength()) return JumpToOrigin();
    const int shown = GetEndVisibleIndex(0) + 1;
    const int start = idx - (shown - 1) / 2;
    if (start < 0) return JumpToOrigin();
    if (start + shown > cellsCount) return JumpToTerminal();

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
    SyncWindow();
}

void ListView::OnUiCache() {
    CellList::OnUiCache();
    // Without this an AddData before the next load would make a cell for the old window, outside the data.
    headIndex = tailIndex = visibleCells = 0;
}
