/*
 * Keeps a pool of cells for a scrolling list: DequeueCell takes a parked cell or makes a new one,
 * and FreeCell reports a cell as invalid and parks it again. New cells get their clone of the
 * template at once or, with a creation interval, later from OnUpdate. Callbacks may change the
 * list while it is being worked on, so `changes` and `clears` are counted up and compared with
 * earlier values to notice it.
 */
#include "ui/widgets/lists/cell_list.h"

#include <stdexcept>

#include "engine/core/time.h"
#include "ui/widgets/lists/cell_release.h"

using namespace engine;

namespace {

template <class Cells>
void DestroyObjects(Cells& cells) {
    for (const auto& cell : cells) {
        // A cloned template may have gone with the panel cache already.
        if (cell && cell->node) DestroyNow(cell->node);
        // The cell may still be held elsewhere, for instance by a FreeCell in progress, and must
        // not keep pointing at a destroyed object.
        if (cell) cell->node = nullptr;
    }
    cells.clear();
}

}  // namespace

void ListViewCell::SetVisible(bool visible) {
    if (node) node->SetActive(visible);
    // Hiding loses the index, so whatever needs it, such as the invalid callback in FreeCell, has
    // to come first.
    if (!visible) index = INVALID_INDEX;
}

ChangeScope::ChangeScope(CellList& list) : list(list) {
    // Checked before the depth is raised: a constructor that throws gets no destructor call to
    // lower it again.
    if (list.changeDepth >= CellList::kMaxChangeDepth) throw std::runtime_error(CellList::kEndlessChanges);
    ++list.changeDepth;
}

int CellList::MarkChange() {
    // A depth above 1 means that this change comes from within another open scope.
    if (changeDepth > 1) nestedChange = true;
    return ++changes;
}

int CellList::MarkLoad() {
    MarkChange();
    return ++loads;
}

RectTransform* CellList::Content() const {
    return scrollRect && scrollRect->content ? scrollRect->content.Get() : nullptr;
}

void CellList::Init() {
    if (isInit) return;
    isInit = true;
    if (!scrollRect) scrollRect = Owner().GetComponent<ScrollView>();
    if (scrollRect) {
        // The list owns the event.
        scrollRect->onValueChanged.Clear();
        scrollRect->onValueChanged.Add(this, &CellList::OnScrollUpdate);
        scrollRect->vertical = IsVertical();
        scrollRect->horizontal = !IsVertical();
        if (const Ref<RectTransform>& viewport = scrollRect->Viewport()) viewport->SetAnchors({0, 0}, {1, 1});
        // Read after the viewport is stretched; the length and size calculations below use this
        // copy.
        viewportRect = scrollRect->ViewRect().LocalRect();
    }
    if (RectTransform* content = Content()) {
        // Pinned to the top left, the content moves to positive y when scrolled down and to
        // negative x when scrolled right, which GetContentOffset relies on.
        content->SetPivot({0, 1});
        content->SetAnchors({0, 1}, {0, 1});
    }
    if (nodeTemplate) {
        if (RectTransform* rect = RectTransform::Of(*nodeTemplate)) rect->SetSizeDelta(cellSize);
        nodeTemplate->SetActive(false);
    }
    MeasureWindow();
}

void CellList::SetNodeTemplate(const Ref<SceneObject>& obj) {
    ++clears;
    // Ends every pass; the next load sets the view up again.
    ++changes;
    // Passing the current template again keeps it and only drops the cells made from it.
    if (nodeTemplate && nodeTemplate != obj) DestroyNow(nodeTemplate);
    RemoveAllUsedCell();
    RemoveAllFreedCell();
    // A cell left waiting would get a clone of the new template.
    waitCreateNodes.clear();
    indices.clear();
    ForgetPlaces();
    nodeTemplate = obj;
    if (nodeTemplate) {
        if (RectTransform* content = Content()) nodeTemplate->GetTransform().SetParent(content, Keep::Local);
        nodeTemplate->GetTransform().SetLocalScale(Vector3::one);
        nodeTemplate->GetTransform().SetLocalRotation(Quaternion::identity);
        if (RectTransform* rect = RectTransform::Of(*nodeTemplate)) rect->SetSizeDelta(cellSize);
        nodeTemplate->SetActive(false);
    }
    isInit = false;
}

void CellList::SetScrollEnabled(bool value) {
    if (scrollRect) scrollRect->SetEnabled(value);
}

float CellList::GetContentOffset() const {
    const RectTransform* content = Content();
    if (!content) return 0;
    const Vector2 position = content->AnchoredPosition();
    // Content pulled past its start reads as 0; a horizontal list at x = -150 reads as 150.
    return IsVertical() ? std::max(0.0f, position.y) : std::max(0.0f, -position.x);
}

// Counts clones, not cells: one still waiting for its clone is left out.
int CellList::CellObjectCount() const {
    int count = 0;
    for (const Cell& cell : cellsUsed) count += cell->node ? 1 : 0;
    for (const Cell& cell : cellsFreed) count += cell && cell->node ? 1 : 0;
    return count;
}

CellList::Cell CellList::DequeueCell(bool& isCreate) {
    isCreate = false;
    if (!cellsFreed.empty()) {
        Cell cell = std::move(cellsFreed.back());
        cellsFreed.pop_back();
        // A null entry is dropped and a new cell is made instead.
        if (cell) return cell;
    }
    isCreate = true;
    Cell cell = MakeCell();
    if (cellCreateInteval <= 0) {
        CreateNode(*cell);
    } else {
        // The caller gets this cell without a node. If it is freed before its turn, it stays in
        // the queue and still receives its clone.
        waitCreateNodes.push_back(cell);
    }
    return cell;
}

void CellList::CreateNode(ListViewCell& cell) {
    RectTransform* content = Content();
    if (!nodeTemplate || !content) return;
    const Ref<SceneObject> clone = Instantiate(*nodeTemplate, Ref<Transform>(content));
    clone->GetTransform().SetLocalScale(nodeTemplate->GetTransform().LocalScale());
    clone->SetActive(true);
    if (RectTransform* rect = RectTransform::Of(*clone)) {
        // Centred, because Place sets the position to the cell's centre.
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetSizeDelta(cellSize);
    }
    cell.node = clone;
}

void CellList::Place(const ListViewCell& cell) const {
    if (!cell.node) return;
    if (RectTransform* rect = RectTransform::Of(*cell.node)) rect->SetAnchoredPosition(CellCentre(cell.index));
}

void CellList::RaiseRefresh(const ListViewCell& cell, bool isCreate) {
    if (onCellUIRefresh && cell.node) onCellUIRefresh(cell.index, cell.node, isCreate);
}

void CellList::RaiseInvalid(int index, const Ref<SceneObject>& node) {
    if (onCellInvalid) onCellInvalid(index, node);
}

bool CellList::FreeCell(const Cell& cell, CellLetting letting) {
    // Both counts are taken before the invalid callback, which may reload or clear the list.
    const int since = ChangeCount();
    const int cleared = clears;
    bool kept = false;
    ReleaseThenPark(
        [&] {
            if (cell->node || letting.evenWithoutObject) RaiseInvalid(cell->index, cell->node);
        },
        [&](bool failed) {
            if (clears != cleared) {
                // Parked or kept, the clone of the old template would come back as a cell of the new one.
                if (cell->node) DestroyNow(cell->node);
                cell->node = nullptr;
                cell->SetVisible(false);
                return;
            }
            // The caller may go on with the cell only if it asked to, nothing failed and the list
            // is unchanged. Otherwise the cell is hidden and parked.
            kept = letting.reuse && !failed && !Changed(since);
            if (kept) return;
            cell->SetVisible(false);
            cellsFreed.push_back(cell);
        });
    return kept;
}

void CellList::SetContainerSize(float width, float height) {
    RectTransform* content = Content();
    if (!content) return;
    // Across the scrolling direction the viewport is the limit: with a viewport 300 wide and a
    // padding of 20, a width of 200 gives 220, and 400 gives 300. Along it the content grows
    // freely.
    const float across = IsVertical() ? std::min(viewportRect.width, padding.Horizontal() + width)
                                      : std::min(viewportRect.height, padding.Vertical() + height);
    content->SetSizeDelta(IsVertical() ? Vector2{across, padding.Vertical() + height}
                                       : Vector2{padding.Horizontal() + width, across});
}

float CellList::ContentLength() const {
    const RectTransform* content = Content();
    return content ? content->Size()[IsVertical() ? 1 : 0] : 0;
}

float CellList::ViewportLength() const {
    return IsVertical() ? viewportRect.height : viewportRect.width;
}

void CellList::SetContentOffsetToOrigin() {
    RectTransform* content = Content();
    if (!content) return;
    Vector2 position = content->AnchoredPosition();
    position[IsVertical() ? 1 : 0] = 0;
    content->SetAnchoredPosition(position);
}

void CellList::SetContentOffsetToTerminal() {
    RectTransform* content = Content();
    if (!content) return;
    Vector2 position = content->AnchoredPosition();
    // Content 1000 long in a viewport of 400 ends at y = 600, or at x = -600 when horizontal.
    const float beyond = ContentLength() - ViewportLength();
    if (IsVertical()) {
        position.y = beyond;
    } else {
        position.x = -beyond;
    }
    content->SetAnchoredPosition(position);
}

void CellList::RemoveAllUsedCell() {
    DestroyObjects(cellsUsed);
}

void CellList::RemoveAllFreedCell() {
    DestroyObjects(cellsFreed);
}

void CellList::OnUpdate() {
    if (cellCreateInteval <= 0 || waitCreateNodes.empty()) return;
    time += Time::Delta();
    if (time < cellCreateInteval) return;
    const int since = ChangeCount();
    while (!waitCreateNodes.empty()) {
        // Each clone uses up one interval and the rest carries over: with an interval of 0.1, an
        // accumulated 0.25 makes two clones and leaves 0.05.
        time -= cellCreateInteval;
        const Cell cell = waitCreateNodes.front();
        // Taken off the queue before the refresh callback runs, since that may alter the queue;
        // the local copy keeps the cell alive.
        waitCreateNodes.pop_front();
        CreateNode(*cell);
        // The cell was freed while it waited, so its clone is made but stays hidden for a later
        // use.
        if (cell->IsInvalid()) {
            cell->SetVisible(false);
        } else {
            cell->SetVisible(true);
            Place(*cell);
            RaiseRefresh(*cell, true);
        }
        // After a change made by the callback, the remaining cells wait for a later frame.
        if (Changed(since) || time < cellCreateInteval) break;
    }
}

void CellList::OnUiCache() {
    // Tells a FreeCell in progress to destroy its clone rather than park it.
    ++clears;
    ++changes;
    RemoveAllUsedCell();
    RemoveAllFreedCell();
    indices.clear();
    waitCreateNodes.clear();
    ForgetPlaces();
    // The callbacks go too, so they have to be set again before the list is reused; the template
    // stays.
    onCellUIRefresh = nullptr;
    onCellInvalid = nullptr;
    cellsCount = 0;
}

// Lets go of the cells without destroying their clones itself. Raising `changes` stops a pass that
// is still running.
void CellList::OnDestroy() {
    ++changes;
    cellsUsed.clear();
    cellsFreed.clear();
    indices.clear();
    waitCreateNodes.clear();
    ForgetPlaces();
    onCellUIRefresh = nullptr;
    onCellInvalid = nullptr;
}
