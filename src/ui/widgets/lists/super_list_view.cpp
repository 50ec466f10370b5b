/*
 * Drives a scrolling list whose cells come from several templates, with scripts supplying the cell
 * kind, the refresh and the invalidation as callbacks. Init stores the callbacks and collects the
 * templates; until then PrepareLoad returns false. CellWindow reaches the callbacks through the
 * overrides CellKind, Fill and Release, and Fill can also measure the refreshed cell. The vertical
 * and horizontal lists share all of this and differ only in their axis.
 */
#include "ui/widgets/lists/super_list_view.h"

#include <stdexcept>

#include "engine/canvas/canvas_update.h"
#include "engine/canvas/layout/layout.h"
#include "engine/core/class_info.h"
#include "ui/ui_merge_rect.h"

MIREL_REGISTER(SuperListViewVertical);
MIREL_REGISTER(SuperListViewHorizontal);

using namespace engine;

namespace {

/// A measured size this close to the stored one leaves it alone.
constexpr float kSizeSlack = 1;

}  // namespace

SuperListViewBase::SuperListViewBase()
    : CellWindow({.edgeTolerance = 0,
                  .softSpringUnderWheel = false,
                  // The spring keeps its speed however slow, so that it closes on the edge: with no tolerance at
                  // the edge, a spring that stopped short would be worked out again every frame without moving.
                  .springComesToRest = false,
                  .stopsAtBeginDrag = true,
                  .movesOnlyWithVelocity = true,
                  .awaitsFirstLayout = true},
                 {.loadsNeedInit = true, .emptyReadsHalf = true}) {}

void SuperListViewBase::Describe(Fields<SuperListViewBase>& fields) {
    fields.Base<Scroller>()
        .Add("forceAutoSizeCalc", &SuperListViewBase::forceAutoSizeCalc)
        .Add("reverseDirection", &SuperListViewBase::reverseDirection);
}

void SuperListViewBase::Init(SuperListViewEvent refresh, GetCellType cellType, SuperListViewEvent invalid) {
    if (isInit) return;
    onCellUIRefresh = std::move(refresh);
    getCellType = std::move(cellType);
    onCellInvalid = std::move(invalid);
    // Drops a count stored earlier, so the count has to be set after Init.
    cellsCount = 0;
    isInit = true;
    // The flag is read here for the templates and again in Fill for the cells, so set it before
    // Init if both are to be measured.
    CollectTemplates(forceAutoSizeCalc ? TemplateSizing::WhenMissing : TemplateSizing::Never);
    EnsureLayoutGroup();
}

std::string SuperListViewBase::CellKind(int index) {
    // Init accepts an empty callback, so its absence shows up only here. There is no template to
    // fall back on.
    if (!getCellType) throw std::runtime_error("a super list view has no getCellType");
    return getCellType(index);
}

void SuperListViewBase::Fill(RecycledCell& cell) {
    // The handler runs before the measuring, because it may change what the cell shows and so its
    // size. A cell without children is not measured and keeps the size in its layout element.
    if (onCellUIRefresh) onCellUIRefresh(cell.index, cell.node, cell.type);
    if (forceAutoSizeCalc && cell.node && cell.node->GetTransform().ChildCount() > 0) CalcCellSize(cell);
}

void SuperListViewBase::Release(RecycledCell& cell) {
    if (onCellInvalid) onCellInvalid(cell.index, cell.node, cell.type);
}

void SuperListViewBase::CalcCellSize(RecycledCell& cell) const {
    RectTransform* rect = RectTransform::Of(*cell.node);
    if (!cell.layoutElement || !rect) return;
    const Vector2 size = UIMergeRect::GetBoxSize(rect);
    const LayoutElement& element = *cell.layoutElement;
    // With 100 x 40 stored, a measured 100.6 x 40.9 is within the slack on both axes and writes
    // nothing. A measured 100 x 42 is off by 2 in height, and then both lengths are written.
    if (std::abs(element.PreferredWidth() - size.x) > kSizeSlack ||
        std::abs(element.PreferredHeight() - size.y) > kSizeSlack) {
        cell.layoutElement->SetPreferredWidth(size.x);
        cell.layoutElement->SetPreferredHeight(size.y);
    }
}

void SuperListViewBase::OnDestroy() {
    // The callbacks go before the base is torn down, so a Release made from there finds no handler
    // to call.
    onCellUIRefresh = nullptr;
    onCellInvalid = nullptr;
    getCellType = nullptr;
    CellWindow::OnDestroy();
}

void SuperListViewVertical::Init(SuperListViewEvent refresh, GetCellType cellType, SuperListViewEvent invalid) {
    // The run-once guard sits in the base, so a repeated call still sets the two axis flags below.
    // During the base call the flags hold their earlier values, while IsVertical() already gives
    // the right axis.
    SuperListViewBase::Init(std::move(refresh), std::move(cellType), std::move(invalid));
    horizontal = false;
    vertical = true;
}

void SuperListViewHorizontal::Init(SuperListViewEvent refresh, GetCellType cellType, SuperListViewEvent invalid) {
    SuperListViewBase::Init(std::move(refresh), std::move(cellType), std::move(invalid));
    horizontal = true;
    vertical = false;
}

void SuperListViewBase::SetFlexibleWidth(float value) {
    // Setting the same value again asks for no new layout.
    if (value == flexibleWidth) return;
    flexibleWidth = value;
    engine::Layout::MarkForRebuild(Rectangle());
}
