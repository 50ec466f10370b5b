/*
 * Sets up and fills two scrolling tables, one that copies a single template and one that picks a
 * template for each item through a callback. Both call Init from OnCreate and from PrepareLoad,
 * and isInit makes the set-up happen once, whichever comes first. Filling a cell runs the refresh
 * handler, and SetCellSize stores the length it returns in the cell's layout element. Init takes
 * the axis from is_vertical, so that field needs its final value beforehand.
 */
#include "ui/widgets/lists/table_view.h"

#include <stdexcept>

#include "engine/canvas/layout/content_size_fitter.h"
#include "engine/core/class_info.h"

MIREL_REGISTER(TableView);
MIREL_REGISTER(SuperTableView);

using namespace engine;

void TableViewBase::Describe(Fields<TableViewBase>& fields) {
    fields.Base<Scroller>().Add("is_vertical", &TableViewBase::is_vertical);
}

void TableViewBase::SetUpTable() {
    horizontal = !is_vertical;
    vertical = is_vertical;
    if (viewport) viewport->SetAnchors({0, 0}, {1, 1});
    if (!content) return;
    // With the pivot and both anchors at the top left, a change of size extends the content to the
    // right and downwards, and its top left corner stays put.
    content->SetPivot({0, 1});
    content->SetAnchors({0, 1}, {0, 1});
    EnsureLayoutGroup();
    // A fitter that the content already has is kept with its own modes. A new one fits only the
    // scrolling axis and leaves the other alone.
    if (!content->Owner().GetComponent<ContentSizeFitter>()) {
        const Ref<ContentSizeFitter> fitter = content->Owner().AddComponent<ContentSizeFitter>();
        if (is_vertical) {
            fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        } else {
            fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
        }
    }
}

void TableViewBase::SetCellSize(RecycledCell& cell, float size) const {
    if (!cell.layoutElement) return;
    // NaN or infinity from a handler becomes 0 and does not reach the layout. A negative length is
    // finite and passes unchanged.
    if (!std::isfinite(size)) size = 0;
    if (is_vertical) {
        cell.layoutElement->SetPreferredHeight(size);
    } else {
        cell.layoutElement->SetPreferredWidth(size);
    }
}

void TableView::Describe(Fields<TableView>& fields) {
    fields.Base<TableViewBase>().Add("nodeTemplate", &TableView::nodeTemplate);
}

void TableView::Init() {
    if (isInit) return;
    isInit = true;
    // A template assigned beforehand wins; otherwise the content's first child serves as one.
    if (!nodeTemplate && content && content->ChildCount() > 0) nodeTemplate = &content->Child(0).Owner();
    if (nodeTemplate) {
        // The template is only a source for copies, so it is hidden and does not show up as a cell
        // itself.
        nodeTemplate->SetActive(false);
        const Ref<LayoutElement> element = nodeTemplate->GetOrAddComponent<LayoutElement>();
        const RectTransform* rect = RectTransform::Of(*nodeTemplate);
        // These lengths are starting values: Fill later replaces the one along the axis in each
        // cell. A template without a rectangle starts at 0 x 0.
        const Vector2 size = rect ? rect->SizeDelta() : Vector2::zero;
        element->SetPreferredWidth(size.x);
        element->SetPreferredHeight(size.y);
        cellTemplates[""] = nodeTemplate;
    }
    SetUpTable();
}

void TableView::Fill(RecycledCell& cell) {
    // The handler fills the cell before its length is stored. If it returns 80 in a vertical
    // table, the preferred height becomes 80 and the preferred width is untouched; without a
    // handler the length is 0.
    SetCellSize(cell, onCellUIRefresh ? onCellUIRefresh(cell.index, cell.node) : 0);
}

void TableView::Release(RecycledCell& cell) {
    if (onCellInvalid) onCellInvalid(cell.index, cell.node);
}

void TableView::OnDestroy() {
    onCellUIRefresh = nullptr;
    onCellInvalid = nullptr;
    TableViewBase::OnDestroy();
}

void SuperTableView::Init() {
    if (isInit) return;
    isInit = true;
    horizontal = !is_vertical;
    vertical = is_vertical;
    if (viewport) viewport->SetAnchors({0, 0}, {1, 1});
    if (content) {
        content->SetPivot({0, 1});
        content->SetAnchors({0, 1}, {0, 1});
    }
    // The templates are collected before SetUpTable gives the content its layout group and size
    // fitter. SetUpTable also writes the axis flags, pivot and anchors above again, with the same
    // values.
    CollectTemplates(TemplateSizing::Always);
    SetUpTable();
}

std::string SuperTableView::CellKind(int index) {
    if (!getCellType) throw std::runtime_error("a super table view has no getCellType");
    return getCellType(index);
}

void SuperTableView::Fill(RecycledCell& cell) {
    SetCellSize(cell, onCellUIRefresh ? onCellUIRefresh(cell.index, cell.node, cell.type) : 0);
}

void SuperTableView::Release(RecycledCell& cell) {
    if (onCellInvalid) onCellInvalid(cell.index, cell.node, cell.type);
}

void SuperTableView::OnDestroy() {
    onCellUIRefresh = nullptr;
    onCellInvalid = nullptr;
    // From here on CellKind throws, so no load may follow.
    getCellType = nullptr;
    TableViewBase::OnDestroy();
}
