/*
 * Keeps a scroll view's content filled with cells for just the items near the view, recycling
 * cells by kind. The live window is the index range from headIndex up to but not including
 * tailIndex, and cellsUsed holds its cells in that order. A load empties the window, places both
 * indices and fills the view from there; later movement comes in through UpdateCells, which adds
 * and drops cells at the two ends or rebuilds the window after a long jump. Fill and release can
 * run handlers that load the list again, so each pass remembers the counter `loads` and gives up
 * when it has changed. A negative cellsCount means a list without ends.
 */
#include "ui/widgets/lists/cell_window.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/canvas/canvas_update.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/layout/layout_group.h"
#include "engine/core/time.h"
#include "ui/widgets/lists/cell_release.h"

using namespace engine;

namespace {

// The routine is started and stopped under this one name, so a new scroll, a load or a drag can
// end the one that runs.
constexpr std::string_view kScrollRoutine = "SrollToIndex";
/// A handler that reloads its list from inside every load gets an error here, long before the stack runs out.
constexpr int kMaxLoadDepth = 16;
/// With clamped movement the content stops exactly on the view's edge; this near counts as past it.
constexpr float kClampedSlack = 0.01f;
/// How far from item 0 a list without ends may re-anchor its window.
constexpr int kEndlessReach = 1 << 30;

struct DepthGuard {
    explicit DepthGuard(int& depth) : depth(depth) {
        // The throw comes before the increment, and a constructor that throws has no destructor
        // run, so the depth stays balanced.
        if (depth >= kMaxLoadDepth) throw std::runtime_error("a list handler reloads its own list without end");
        ++depth;
    }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;

    int& depth;
};

Found<LayoutGroup> GroupOf(const Ref<RectTransform>& content) {
    return content ? content->Owner().GetComponent<LayoutGroup>() : Found<LayoutGroup>();
}

}  // namespace

// The index is cleared only on hiding, so a cell must be released before it is hidden if its
// handler is to learn which item it showed.
void RecycledCell::SetVisible(bool visible) {
    if (node) node->SetActive(visible);
    if (!visible) index = INVALID_INDEX;
}

CellWindow::Cell CellWindow::CellAt(int index) const {
    // An index equal to tailIndex passes on purpose: while NewCellAtTail fills a cell, the cell is
    // already in cellsUsed but tailIndex has not moved past it yet. At other times the search
    // simply finds nothing there.
    if (index < headIndex || index > tailIndex) return nullptr;
    for (const Cell& cell : cellsUsed) {
        if (cell->index == index) return cell;
    }
    return nullptr;
}

// The length that a cell adds along the axis, with one spacing included: a preferred height of 90
// and a spacing of 10 give 100. Window steps shift the content by this amount, so it has to agree
// with what the layout group will produce.
float CellWindow::GetCellSize(const RecycledCell& cell) const {
    const RectTransform* rect = cell.node ? RectTransform::Of(*cell.node) : nullptr;
    if (!rect) throw std::runtime_error("a list cell has no rectangle to measure");
    return contentSpacing() + (IsVertical() ? Layout::PreferredHeight(*rect) : Layout::PreferredWidth(*rect));
}

// Turns a distance towards the list's tail into a content shift. Content moves up in a vertical
// list and left in a horizontal one, hence the minus sign on x.
Vector2 CellWindow::GetDirectionVector(float value) const {
    return IsVertical() ? Vector2{0, value} : Vector2{-value, 0};
}

float CellWindow::contentSpacing() const {
    // A negative value means that the spacing has not been read yet. Afterwards the cached value
    // stays, also the 0 of a content without a layout group.
    if (m_ContentSpacing >= 0) return m_ContentSpacing;
    m_ContentSpacing = 0;
    if (const Found<LayoutGroup> group = GroupOf(content)) m_ContentSpacing = group->Spacing();
    return m_ContentSpacing;
}

RectOffset CellWindow::padding() const {
    // Unlike the spacing, the zero padding given without a layout group is not cached, so a group
    // added later is still picked up.
    if (m_padding) return *m_padding;
    if (const Found<LayoutGroup> group = GroupOf(content)) return *(m_padding = group->Padding());
    return {};
}

float CellWindow::LeadingPadding() const {
    const RectOffset offsets = padding();
    return static_cast<float>(IsVertical() ? offsets.top : offsets.left);
}

float CellWindow::ViewLength() {
    return ViewRect().LocalRect().Size()[IsVertical() ? 1 : 0];
}

// HeadOf and TailOf flip the vertical axis so that places grow from the first item to the last in
// both directions. A vertical box from y = -300 to y = 0 has its head at 0 and its tail at 300,
// and the window code needs no case for each direction.
float CellWindow::HeadOf(const Bounds& box) const {
    return IsVertical() ? -box.Max().y : box.Min().x;
}

float CellWindow::TailOf(const Bounds& box) const {
    return IsVertical() ? -box.Min().y : box.Max().x;
}

bool CellWindow::IsMoving() const {
    return motion.IsDragging() || motion.Velocity() != Vector2::zero;
}

// Turns the content's children into templates, keyed by object name, which is what CellKind must
// return for an item. It has to run while the content holds nothing but templates, since a live
// cell would be taken for one too.
void CellWindow::CollectTemplates(TemplateSizing sizing) {
    if (!content) throw std::runtime_error("a list has no content to take its templates from");
    Transform& holder = *content;
    for (int i = holder.ChildCount() - 1; i >= 0; --i) {
        SceneObject& child = holder.Child(i).Owner();
        Found<LayoutElement> element = child.GetComponent<LayoutElement>();
        const bool missing = !element;
        // With Always the object's own size overwrites an existing layout element; with Never
        // nothing is touched; otherwise only a child without an element gets one.
        if (sizing != TemplateSizing::Never && (missing || sizing == TemplateSizing::Always)) {
            if (missing) element = child.AddComponent<LayoutElement>();
            const Vector2 size = RectTransform::Of(child) ? RectTransform::Of(child)->SizeDelta() : Vector2::zero;
            element->SetPreferredWidth(size.x);
            element->SetPreferredHeight(size.y);
        }
        child.SetActive(false);
        if (!cellTemplates.emplace(child.Name(), &child).second) {
            throw std::runtime_error(fmt::format("two list templates are named \"{}\"", child.Name()));
        }
    }
}

// A group that is already there is kept with its spacing and padding; one is added along the
// scroll axis only when none exists.
void CellWindow::EnsureLayoutGroup() {
    if (!content) return;
    Found<LayoutGroup> group = GroupOf(content);
    if (!group) {
        if (IsVertical()) {
            group = content->Owner().AddComponent<VerticalLayoutGroup>();
        } else {
            group = content->Owner().AddComponent<HorizontalLayoutGroup>();
        }
    }
    group->SetChildControlWidth(true);
    group->SetChildControlHeight(true);
}

// Takes a pooled cell of the item's kind or clones the template, files it at the given end of the
// window, then fills it. The caller owns the indices: this method changes neither headIndex nor
// tailIndex.
CellWindow::Cell CellWindow::CreateCellAtIndex(int index, bool atEnd) {
    const std::string kind = CellKind(index);
    Cell cell;
    if (const auto pool = cellsFreed.find(kind); pool != cellsFreed.end() && !pool->second.empty()) {
        // Each end of the pool serves one end of the window. Scrolling forward, DeleteCellAtHead
        // pushes to the back and NewCellAtTail pops from there; scrolling backward uses the front
        // in the same way, so the cell that just left is the first to return.
        cell = atEnd ? pool->second.back() : pool->second.front();
        atEnd ? pool->second.pop_back() : pool->second.pop_front();
    } else {
        const auto found = cellTemplates.find(kind);
        if (found == cellTemplates.end() || !found->second) {
            throw std::runtime_error(fmt::format("a list has no cell template named \"{}\"", kind));
        }
        cell = MakeCell();
        cell->node = Instantiate(*found->second, Ref<Transform>(content.Get()));
        cell->type = kind;
        cell->layoutElement = cell->node->GetComponent<LayoutElement>();
        ++cellObjects;
    }

    cell->index = index;
    cell->SetVisible(true);
    if (atEnd) {
        // The layout group places children in sibling order, so that order must match the order in
        // cellsUsed.
        cell->node->GetTransform().SetAsLastSibling();
        cellsUsed.push_back(cell);
    } else {
        cell->node->GetTransform().SetAsFirstSibling();
        cellsUsed.push_front(cell);
    }

    try {
        // The cell is filed before it is filled, so that a load made from inside the handler finds
        // it in cellsUsed and releases it with the others.
        Fill(*cell);
    } catch (...) {
        // The window keeps exactly its items; the cell goes back to where it came from.
        if (const auto place = std::find(cellsUsed.begin(), cellsUsed.end(), cell); place != cellsUsed.end()) {
            cellsUsed.erase(place);
            cell->SetVisible(false);
            std::deque<Cell>& pool = cellsFreed[cell->type];
            atEnd ? pool.push_back(cell) : pool.push_front(cell);
        }
        throw;
    }
    return cell;
}

// The cell must already be out of cellsUsed and the indices adjusted. Release runs while the cell
// still has its index; parking then clears the index and files the cell, whether or not the
// handler threw.
void CellWindow::MoveCellToCache(const Cell& cell, bool atEnd) {
    if (!cell) return;
    ReleaseThenPark([this, &cell] { Release(*cell); },
                    [this, &cell, atEnd](bool) {
                        cell->SetVisible(false);
                        std::deque<Cell>& pool = cellsFreed[cell->type];
                        atEnd ? pool.push_back(cell) : pool.push_front(cell);
                    });
}

// Returns the length added, or 0 when nothing was: no content, the end of the list reached, or a
// load from the handler that replaced the window. Callers treat 0 as the signal to stop.
float CellWindow::NewCellAtTail() {
    if (!content || (cellsCount >= 0 && tailIndex >= cellsCount)) return 0;
    const int before = loads;
    const Cell cell = CreateCellAtIndex(tailIndex, true);
    // After a nested load the indices belong to the new window, and moving them here would leave
    // them out of step with cellsUsed.
    if (loads != before) return 0;
    const float size = GetCellSize(*cell);
    ++tailIndex;
    // The margin beyond the view before a cell is dropped grows to one and a half times the
    // longest cell met. As it exceeds any one cell's length, dropping a cell does not at once call
    // for it again.
    threshold = std::max(threshold, 1.5f * size);
    // Under reverseDirection the content is held by its trailing edge, so growth at the tail would
    // push the visible cells back; the shift cancels that. NewCellAtHead does the same for the
    // other anchoring.
    if (IsReversed()) motion.ShiftContent(-GetDirectionVector(size));
    return size;
}

float CellWindow::NewCellAtHead() {
    // Only a list with ends stops at item 0; one without ends goes on to negative indices.
    if (!content || (cellsCount >= 0 && headIndex <= 0)) return 0;
    const int before = loads;
    // headIndex is inclusive, so it moves before the cell is made and CellAt can find the cell
    // during its own filling. That is why a failure has to be undone here and not in
    // NewCellAtTail.
    --headIndex;
    Cell cell;
    try {
        cell = CreateCellAtIndex(headIndex, false);
    } catch (...) {
        // A nested load has set its own headIndex, which must not be touched.
        if (loads == before) ++headIndex;
        throw;
    }
    if (loads != before) return 0;
    const float size = GetCellSize(*cell);
    threshold = std::max(threshold, 1.5f * size);
    if (!IsReversed()) motion.ShiftContent(GetDirectionVector(size));
    return size;
}

float CellWindow::DeleteCellAtHead() {
    // While the content moves and the window reaches to within one item of the list's end, the
    // head cells stay. With 10 items that holds from tailIndex 9 on.
    if (IsMoving() && cellsCount >= 0 && tailIndex >= cellsCount - 1) return 0;
    const Cell cell = cellsUsed.empty() ? nullptr : cellsUsed.front();
    // An index that does not match means that the window is changing around this call, so nothing
    // is removed.
    if (!cell || cell->index != headIndex) return 0;
    const float size = GetCellSize(*cell);
    cellsUsed.pop_front();
    ++headIndex;
    if (!IsReversed()) motion.ShiftContent(-GetDirectionVector(size));
    // The window is whole before the handler runs, so that it may reload or fail.
    MoveCellToCache(cell, true);
    return size;
}

float CellWindow::DeleteCellAtTail() {
    if (IsMoving() && cellsCount >= 0 && headIndex <= 0) return 0;
    const Cell cell = cellsUsed.empty() ? nullptr : cellsUsed.back();
    if (!cell || cell->index != tailIndex - 1) return 0;
    const float size = GetCellSize(*cell);
    cellsUsed.pop_back();
    --tailIndex;
    if (IsReversed()) motion.ShiftContent(GetDirectionVector(size));
    MoveCellToCache(cell, false);
    return size;
}

// Returns whether the window changed. FollowView is tried only when Reanchor left everything as it
// was, because Reanchor calls it itself once the window is rebuilt.
bool CellWindow::UpdateCells(Bounds view, Bounds contentBox) {
    return Reanchor(view, contentBox) || FollowView(view, contentBox);
}

std::optional<float> CellWindow::AverageLength(const Bounds& box) const {
    // An empty window, or a box that is not laid out yet, gives no usable average; callers then
    // leave their estimate out rather than divide by it.
    if (headIndex >= tailIndex) return std::nullopt;
    const float average = (TailOf(box) - HeadOf(box)) / static_cast<float>(tailIndex - headIndex);
    if (!(average > 0) || !std::isfinite(average)) return std::nullopt;
    return average;
}

// Rebuilds the window when the view and the content no longer overlap, instead of walking through
// every item between. Example: with an average of 100, headIndex 10 and the content's head at 0,
// the origin is -1000. A view head at 2450 gives floor(34.5) = 34, whose edge is at 2400, and the
// content is shifted there and filled from item 34.
bool CellWindow::Reanchor(const Bounds& view, const Bounds& box) {
    const float viewHead = HeadOf(view);
    const float viewTail = TailOf(view);
    const float contentHead = HeadOf(box);
    const float contentTail = TailOf(box);
    if (!content || (viewHead < contentTail && viewTail > contentHead)) return false;
    const std::optional<float> average = AverageLength(box);
    if (!average) return false;

    // Where the content would begin if it held the list from its first item.
    const double origin = contentHead - static_cast<double>(*average) * headIndex;
    const bool ends = cellsCount >= 0;
    const bool keepsToEnds = ends && movementType != MovementType::Unrestricted;
    const auto pick = [&](double place, int low, int high) {
        // The clamp happens in double before the cast, since converting a number outside int's
        // range is undefined; infinity goes to the matching end and NaN to the low one.
        if (!std::isfinite(place)) return place > 0 ? high : low;
        return static_cast<int>(std::clamp(place, static_cast<double>(low), static_cast<double>(high)));
    };
    // The content is anchored at its leading edge, or at its trailing one under reverseDirection: that edge goes to
    // the estimated place of the item that it starts or ends with.
    int index = 0;
    float edge = 0;
    if (!IsReversed()) {
        index = pick(std::floor((viewHead - origin) / *average), ends ? 0 : -kEndlessReach,
                     ends ? cellsCount - 1 : kEndlessReach);
        edge = static_cast<float>(origin + static_cast<double>(*average) * index);
        // When the view lies before the first item, that item is put at the view's head, so that
        // no gap opens in front of it.
        if (keepsToEnds && index == 0) edge = std::min(edge, viewHead);
    } else {
        // Here the index is the exclusive tail, so it is rounded up and runs from 1 to cellsCount
        // rather than from 0 to cellsCount - 1.
        index = pick(std::ceil((viewTail - origin) / *average), ends ? 1 : -kEndlessReach,
                     ends ? cellsCount : kEndlessReach);
        edge = static_cast<float>(origin + static_cast<double>(*average) * index);
        if (keepsToEnds && index == cellsCount) edge = std::max(edge, viewTail);
    }
    const int from = IsReversed() ? tailIndex : headIndex;
    const float pinned = IsReversed() ? contentTail : contentHead;
    // Past an end of an unbounded list the window would come back as it is.
    if (index == from && std::abs(edge - pinned) < 0.5f) return false;

    // Counted as a load so that an enclosing pass stops, but not made through BeginLoad, which
    // would also halt the movement and the scroll routine.
    const int mine = ++loads;
    if (!ReleaseAll()) return true;
    headIndex = tailIndex = index;
    motion.ShiftContent(GetDirectionVector(pinned - edge));
    const float length = (IsReversed() ? edge - viewHead : viewTail - edge) - LeadingPadding();
    for (float filled = 0; filled < length;) {
        const float size = IsReversed() ? NewCellAtHead() : NewCellAtTail();
        if (loads != mine || size <= 0) break;
        filled += size;
    }
    if (loads != mine) return true;

    // The edge was placed by an average length; only a finished layout shows where the real cells
    // end.
    Canvases::ForceUpdate();
    motion.MeasureBounds();
    if (keepsToEnds) {
        // The estimate overshot the list's end: the content's end comes to the view's.
        const Bounds& fresh = motion.ContentBounds();
        float shift = 0;
        // Example: a content that ends at 2900 before a view tail at 3050 gives -150, which moves
        // the content 150 towards the tail and closes the gap.
        if (!IsReversed() && tailIndex >= cellsCount && TailOf(fresh) < viewTail) shift = TailOf(fresh) - viewTail;
        if (IsReversed() && headIndex <= 0 && HeadOf(fresh) > viewHead) shift = HeadOf(fresh) - viewHead;
        if (shift != 0) {
            motion.ShiftContent(GetDirectionVector(shift));
            motion.MeasureBounds();
        }
    }
    // The other end catches up, as after any move.
    FollowView(motion.ViewBounds(), motion.ContentBounds());
    return true;
}

// Grows or trims each end in turn. Growing starts as soon as the view passes the content's edge,
// trimming only beyond the threshold. With no padding, cells of 100 and a threshold of 150, the
// head cell goes once the view is 151 past the content's head; the next one would need more than
// 250.
bool CellWindow::FollowView(const Bounds& view, const Bounds& contentBox) {
    const float p = LeadingPadding();
    const bool clamped = movementType == MovementType::Clamped;
    const float viewHead = HeadOf(view);
    const float viewTail = TailOf(view);
    const float contentHead = HeadOf(contentBox);
    const float contentTail = TailOf(contentBox);
    const int before = loads;

    // Calls a step again while `more` holds for the running total; stops at a step that did nothing or reloaded.
    const auto repeat = [this, before](float (CellWindow::*step)(), auto more) {
        float total = 0;
        // The boxes were measured before the first step and are not measured again, so the running
        // total stands in for how far the content's edge has moved.
        for (float size = (this->*step)(); size > 0 && loads == before; size = (this->*step)()) {
            total += size;
            if (!more(total)) break;
        }
        return total;
    };

    float tail = 0;
    if (viewTail > contentTail - p || (clamped && std::abs(viewTail - contentTail) <= kClampedSlack)) {
        tail = repeat(&CellWindow::NewCellAtTail, [&](float added) { return viewTail > contentTail + added; });
    } else if (viewTail < contentTail - p - threshold) {
        tail = repeat(&CellWindow::DeleteCellAtTail,
                      [&](float removed) { return viewTail < contentTail - threshold - removed; });
    }
    // After a reload the boxes describe a window that is gone, so the head must not be judged by
    // them.
    if (loads != before) return true;

    float head = 0;
    if (viewHead < contentHead + p || (clamped && std::abs(viewHead - contentHead) <= kClampedSlack)) {
        head = repeat(&CellWindow::NewCellAtHead, [&](float added) { return viewHead < contentHead - added; });
    } else if (viewHead > contentHead + p + threshold) {
        head = repeat(&CellWindow::DeleteCellAtHead,
                      [&](float removed) { return viewHead > contentHead + threshold + removed; });
    }
    return tail > 0 || head > 0 || loads != before;
}

void CellWindow::BeginLoad() {
    ++loads;
    StopMovement();
    StopRoutine(kScrollRoutine);
}

// Empties the window and leaves tailIndex equal to headIndex; false means that a handler loaded
// the list and the caller must stop. Cells are pushed from last to first: items 5, 6, 7 go in as
// 7, 6, 5, so a refill from 5 with the same kinds gives each item its old cell back.
bool CellWindow::ReleaseAll() {
    const int mine = loads;
    // The window stays whole while each handler runs: a handler that fails leaves the rest of the old window.
    while (!cellsUsed.empty() && loads == mine) {
        const Cell cell = cellsUsed.back();
        cellsUsed.pop_back();
        --tailIndex;
        MoveCellToCache(cell, true);
    }
    return loads == mine;
}

// Adds cells until the view less the leading padding is covered: 580 units take six cells of 100.
// A size of 0 or less also stops it, or items without length would be added without end.
float CellWindow::FillView(bool atHead) {
    const float length = ViewLength() - LeadingPadding();
    const int mine = loads;
    float filled = 0;
    while (filled < length) {
        const float size = atHead ? NewCellAtHead() : NewCellAtTail();
        if (loads != mine || size <= 0) break;
        filled += size;
    }
    return filled;
}

void CellWindow::FinishLoad() {
    // The content must have the size of its new cells before the window is measured against it.
    Canvases::ForceUpdate();
    motion.UpdateBounds(true);
}

// Shows the list from offsetCells on, with the content back at its start. Under reverseDirection
// the offset counts from the list's end: 50 items with offset 5 start at 45 and grow towards the
// head with 44, 43 and so on.
void CellWindow::LoadData(int _cellsCount, int offsetCells) {
    const DepthGuard depth(loadDepth);
    if (!PrepareLoad()) return;
    BeginLoad();
    const int mine = loads;
    if (!ReleaseAll()) return;
    // The count changes only after the release, so the handlers of the old cells still see the old
    // count, and one that fails leaves the old window with its own count.
    cellsCount = _cellsCount;
    headIndex = tailIndex = IsReversed() ? _cellsCount - offsetCells : offsetCells;
    FillView(IsReversed());
    if (loads != mine) return;

    if (content) {
        Vector2 position = content->AnchoredPosition();
        position[IsVertical() ? 1 : 0] = 0;
        content->SetAnchoredPosition(position);
    }
    FinishLoad();
}

// The counterpart of LoadData that fills from the opposite end: with 50 items and offset 0 the
// window starts at 50 and takes in 49, 48 and so on until the view is full.
void CellWindow::LoadDataReverse(int _cellsCount, int offsetCells) {
    const DepthGuard depth(loadDepth);
    if (!PrepareLoad()) return;
    BeginLoad();
    const int mine = loads;
    if (!ReleaseAll()) return;
    cellsCount = _cellsCount;
    headIndex = tailIndex = IsReversed() ? offsetCells : _cellsCount - offsetCells;
    const float filled = FillView(!IsReversed());
    if (loads != mine) return;

    if (content) {
        // What the cells exceed the view by is scrolled away, so the far end lies flush. Seven
        // cells of 90 in a view of 600 without padding give 630, so the content is moved by 30.
        const float over = std::max(0.0f, filled - (ViewLength() - LeadingPadding()));
        const float along = IsReversed() ? -over : over;
        Vector2 position = content->AnchoredPosition();
        if (IsVertical()) {
            position.y = along;
        } else {
            position.x = -along;
        }
        content->SetAnchoredPosition(position);
    }
    FinishLoad();
}

// Reloads around the same item and leaves the content's position alone. If the new count no longer
// reaches the first live item, as when 100 items shrink to 20 with headIndex 30, the end of the
// list is shown instead.
void CellWindow::LoadDataKeepScroll(int _cellsCount) {
    const DepthGuard depth(loadDepth);
    if (!PrepareLoad()) return;
    if (!IsReversed() && headIndex >= _cellsCount) return LoadDataReverse(_cellsCount, 0);
    // Refilling from the old tail would ask for items that no longer exist.
    if (IsReversed() && (cellsCount + 1 - tailIndex >= _cellsCount || (_cellsCount >= 0 && _cellsCount < tailIndex))) {
        return LoadData(_cellsCount, 0);
    }

    BeginLoad();
    const int mine = loads;
    // The release takes the tail back to the head; the reversed view refills from its old tail.
    const int oldTail = tailIndex;
    if (!ReleaseAll()) return;
    cellsCount = _cellsCount;
    if (IsReversed()) headIndex = tailIndex = oldTail;
    FillView(IsReversed());
    if (loads == mine) FinishLoad();
}

void CellWindow::SrollToIndex(int index, float speed) {
    if (cellsCount >= 0 && (index < 0 || index >= cellsCount)) return;
    // Written as a negation so that NaN, like zero or a negative speed, jumps by a load instead of
    // starting a routine that could not advance.
    if (!(speed > 0)) return LoadData(cellsCount, index);
    StopRoutine(kScrollRoutine);
    if (IsActiveAndEnabled()) StartRoutine(ScrollToIndexRoutine(index, speed), kScrollRoutine);
}

Bounds CellWindow::GetBounds4Item(int index) const {
    // The live cells are contiguous and in order, so the distance from headIndex is the position
    // in cellsUsed. An item that is not live gives empty bounds.
    const int place = index - headIndex;
    if (!content || place < 0 || place >= static_cast<int>(cellsUsed.size())) return {};
    const Ref<SceneObject>& node = cellsUsed[static_cast<std::size_t>(place)]->node;
    const RectTransform* rect = node ? RectTransform::Of(*node) : nullptr;
    return rect ? motion.BoundsOf(*rect) : Bounds{};
}

// How far the content may still move before its end meets the view's far edge; negative when it is
// already past. Without a value the last item is not live yet, or the list has no end, and nothing
// limits the movement.
std::optional<float> CellWindow::RoomBeforeEnd() {
    if (!content || cellsCount < 0) return std::nullopt;
    if (IsReversed() ? headIndex > 0 : tailIndex < cellsCount) return std::nullopt;
    const Rect& rect = ViewRect().LocalRect();
    const Bounds view = Bounds::MinMax(ToVector3(rect.Min()), ToVector3(rect.Max()));
    const Bounds box = motion.BoundsOf(*content);
    return IsReversed() ? HeadOf(view) - HeadOf(box) : TailOf(box) - TailOf(view);
}

// The signed distance from the view's leading edge to an item that may not be live, positive
// towards the tail. With an average of 100, headIndex 10, no padding and the content's head 50
// before the view's, item 30 is about -50 + 2000 = 1950 away.
std::optional<float> CellWindow::EstimatedDistance(int index) {
    if (!content) return std::nullopt;
    motion.MeasureBounds();
    const Bounds& view = motion.ViewBounds();
    const Bounds& box = motion.ContentBounds();
    const std::optional<float> average = AverageLength(box);
    if (!average) return std::nullopt;
    if (IsReversed()) {
        const double itemTail =
            TailOf(box) + static_cast<double>(*average) * (static_cast<double>(index) + 1 - tailIndex);
        return static_cast<float>(itemTail - TailOf(view));
    }
    const double itemHead =
        HeadOf(box) + LeadingPadding() + static_cast<double>(*average) * (static_cast<double>(index) - headIndex);
    return static_cast<float>(itemHead - HeadOf(view));
}

Routine CellWindow::ScrollToIndexRoutine(int index, float speed) {
    co_await NextFrame{};
    // The wait is in the loop's own step, so that `continue` during a drag also waits a frame
    // instead of spinning.
    for (;; co_await NextFrame{}) {
        if (motion.IsDragging()) continue;
        const float distance = Time::Delta() * speed;
        float step = 0;
        bool last = false;
        // The item has no cell to measure, so only the direction is known; the window follows the
        // content until the item becomes live and the exact branch takes over.
        if (index < headIndex || index >= tailIndex) {
            step = index < headIndex ? -distance : distance;
            // A step longer than the view re-anchors the window; it goes no farther than the item's estimated place,
            // so as not to jump past it.
            if (distance > ViewLength()) {
                if (const std::optional<float> apart = EstimatedDistance(index)) {
                    // With a view of 600 and a frame's distance of 5000, an item about 1950 away
                    // limits the step to 1950, and one about 200 away to 600.
                    step = Sign(step) * std::min(distance, std::max(std::abs(*apart), ViewLength()));
                }
            }
        } else {
            motion.MeasureBounds();
            const Bounds item = GetBounds4Item(index);
            const Bounds& view = motion.ViewBounds();
            // How far the item's leading edge (its trailing one under reverseDirection) is from the view's.
            const float apart = IsVertical()
                                    ? (IsReversed() ? view.Min().y - item.Min().y : view.Max().y - item.Max().y)
                                    : (IsReversed() ? item.Max().x - view.Max().x : item.Min().x - view.Min().x);
            // Positive means that the item lies towards the tail. When less than one frame's step
            // remains, the step is exactly what is left, so the scroll lands on the item without
            // swinging around it.
            last = std::abs(apart) < distance;
            step = last ? apart : distance * Sign(apart);
        }

        // One of the last items cannot reach the leading edge: the content stops with its end on the far edge.
        const float endward = IsReversed() ? -1.0f : 1.0f;
        // The limit applies only to steps towards the end where the list runs out, which is the
        // head under reverseDirection.
        if (step * endward > 0 && movementType != MovementType::Unrestricted) {
            if (const std::optional<float> room = RoomBeforeEnd(); room && step * endward >= *room) {
                step = std::max(0.0f, *room) * endward;
                last = true;
            }
        }
        if (step != 0) motion.ShiftContent(GetDirectionVector(step));
        // Without a spring-back nothing else brings the window along; after a jump the spring would pull the content
        // back through every item.
        if (movementType != MovementType::Elastic || std::abs(step) > ViewLength()) motion.UpdateBounds(true);
        if (last) {
            StopMovement();
            motion.UpdatePrevData();
            co_return;
        }
    }
}

// When the rules stop at a drag, a primary-button drag ends the scroll for good; otherwise the
// routine just pauses until the drag is over.
void CellWindow::OnBeginDrag(PointerEvent& event) {
    if (motion.Rules().stopsAtBeginDrag && event.button == PointerButton::Primary && IsActive()) {
        StopRoutine(kScrollRoutine);
    }
    Scroller::OnBeginDrag(event);
}

// Along the scroll axis, 0 is the start of the list and 1 its end, also vertically, where 0 is the
// top. Example: 100 items, items 10 to 19 live in a box 1000 long that begins 50 before a view of
// 600: the average is 100, the list starts 1050 before the view, and the result is 1050 / 9400,
// about 0.11.
float CellWindow::NormalizedPositionOn(int axis) {
    motion.UpdateBounds();
    const Bounds& view = motion.ViewBounds();
    const Bounds& box = motion.ContentBounds();
    if (cellsCount <= 0 || headIndex >= tailIndex) return windowRules.emptyReadsHalf ? 0.5f : motion.BoxRatio(axis);
    // The items tell nothing across the axis.
    if (axis != Axis()) return motion.BoxRatio(axis);

    // The whole list's length, estimated from the live cells.
    const float average = box.Size()[axis] / static_cast<float>(tailIndex - headIndex);
    const float total = static_cast<float>(cellsCount) * average;
    const float viewSize = view.Size()[axis];
    if (axis == 0) {
        const float start = box.Min().x - average * static_cast<float>(headIndex);
        // A list no longer than the view has no range to divide by, so only the two end values are
        // given.
        if (total <= viewSize) return view.Min().x > start ? 1 : 0;
        return (view.Min().x - start) / (total - viewSize);
    }
    const float top = box.Max().y + average * static_cast<float>(headIndex);
    if (total <= viewSize) return top > view.Max().y ? 1 : 0;
    return (top - view.Max().y) / (total - viewSize);
}

// The inverse of NormalizedPositionOn, using the same estimate from the live cells. With 100 items
// averaging 100 in a view of 600, a value of 0.5 puts the list's start 4700 before the view.
// Without live cells there is nothing to estimate from, and the call does nothing.
void CellWindow::SetNormalizedPositionOn(int axis, float value) {
    if (cellsCount <= 0 || headIndex >= tailIndex || !content || !std::isfinite(value)) return;
    EnsureLayoutHasRebuilt();
    motion.UpdateBounds();
    const Bounds& view = motion.ViewBounds();
    const Bounds& box = motion.ContentBounds();
    if (axis != Axis()) {
        // Across the axis only a content that may move there and is larger than the view moves, by the boxes.
        const float spare = box.Size()[axis] - view.Size()[axis];
        if (!(axis == 0 ? horizontal : vertical) || !(spare > 0) || Approximately(spare, 0)) return;
        // Example: with 200 to spare and a value of 0.25, the content's lower edge on this axis
        // goes 50 before the view's.
        const float wantedMin = view.Min()[axis] - value * spare;
        if (motion.JumpTo(axis, content->LocalPosition()[axis] + wantedMin - box.Min()[axis])) motion.UpdateBounds();
        return;
    }
    const float average = box.Size()[axis] / static_cast<float>(tailIndex - headIndex);
    const float total = static_cast<float>(cellsCount) * average;
    const float local = content->LocalPosition()[axis];
    float wanted = local;
    if (axis == 0) {
        const float start = box.Min().x - average * static_cast<float>(headIndex);
        wanted = local + view.Min().x - (total - view.Size().x) * value - start;
    } else {
        const float top = box.Max().y + average * static_cast<float>(headIndex);
        wanted = local - (top - (total - view.Size().y) * value - view.Max().y);
    }
    // The window follows, so that a bounded content is not held to the edges of the one that it leaves.
    if (motion.JumpTo(axis, wanted)) motion.UpdateBounds(true);
}

void CellWindow::OnDestroy() {
    // A view destroyed from its own handler ends the pass that called it, as a load does.
    ++loads;
    // The cells are dropped without being released, so no invalid handler runs during destruction.
    cellsUsed.clear();
    cellsFreed.clear();
    Scroller::OnDestroy();
}
