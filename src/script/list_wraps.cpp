// The recycled lists, grids and tables, their scroll bases, the rotating menu, the spin wheel and the scroll control.

#include "engine/canvas/events/pointer_event.h"
#include "script/listener_event.h"
#include "script/wrap.h"
#include "ui/widgets/lists/grid_view.h"
#include "ui/widgets/lists/list_view.h"
#include "ui/widgets/lists/rotate_3d_menu.h"
#include "ui/widgets/lists/scroll_rect_control.h"
#include "ui/widgets/lists/spin_wheel.h"
#include "ui/widgets/lists/super_list_view.h"
#include "ui/widgets/lists/table_view.h"

namespace {

using engine::lua::Registration;

/// The pair reaches the scripts as a list of two numbers: the first index, then the last.
std::vector<int> GetCurrentOffsetBeginAndEndIndex(const ListView& self) {
    const auto [begin, end] = self.GetCurrentOffsetBeginAndEndIndex();
    return {begin, end};
}

/// The functions that the table views and the super list take over from their scroll base, in their order.
template <class View>
void ScrollFunctions(Registration<View>& reg) {
    reg.template Function<&View::Rebuild>("Rebuild")
        .template Function<&View::LayoutComplete>("LayoutComplete")
        .template Function<&View::GraphicUpdateComplete>("GraphicUpdateComplete")
        .template Function<&View::IsActive>("IsActive")
        .template Function<&View::StopMovement>("StopMovement")
        .template Function<&View::OnScroll>("OnScroll")
        .template Function<&View::OnInitializePotentialDrag>("OnInitializePotentialDrag")
        .template Function<&engine::Scroller::OnBeginDrag>("OnBeginDrag")
        .template Function<&View::OnEndDrag>("OnEndDrag")
        .template Function<&View::OnDrag>("OnDrag")
        .template Function<&View::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal")
        .template Function<&View::CalculateLayoutInputVertical>("CalculateLayoutInputVertical")
        .template Function<&View::SetLayoutHorizontal>("SetLayoutHorizontal")
        .template Function<&View::SetLayoutVertical>("SetLayoutVertical");
}

/// Assigning another view's event gives this view its listeners as they stand; nil leaves it none.
template <class View>
void SetOnValueChanged(View& self, const std::shared_ptr<EventBase>& value) {
    if (!value) {
        self.onValueChanged.Clear();
        return;
    }
    const auto* event = dynamic_cast<const ListenerEvent<engine::Vector2>*>(value.get());
    if (!event) throw engine::LuaError("onValueChanged takes the event of a scroll view");
    self.onValueChanged = event->Listeners();
}

/// Their scroll settings and positions, from `content` to `verticalNormalizedPosition`.
template <class View>
void ScrollVariables(Registration<View>& reg) {
    reg.template Variable<&View::content>("content")
        .template Variable<&View::horizontal>("horizontal")
        .template Variable<&View::vertical>("vertical")
        .template Variable<&View::movementType>("movementType")
        .template Variable<&View::elasticity>("elasticity")
        .template Variable<&View::inertia>("inertia")
        .template Variable<&View::decelerationRate>("decelerationRate")
        .template Variable<&View::scrollSensitivity>("scrollSensitivity")
        .template Variable<&View::Viewport, &View::SetViewport>("viewport")
        .Getter("onValueChanged", [](View& self) { return ListenerEvent<engine::Vector2>(self, self.onValueChanged); })
        .Setter("onValueChanged", &SetOnValueChanged<View>)
        .template Variable<&View::Velocity, &View::SetVelocity>("velocity")
        .template Variable<&View::NormalizedPosition, &View::SetNormalizedPosition>("normalizedPosition")
        .template Variable<&View::HorizontalNormalizedPosition, &View::SetHorizontalNormalizedPosition>(
            "horizontalNormalizedPosition")
        .template Variable<&View::VerticalNormalizedPosition, &View::SetVerticalNormalizedPosition>(
            "verticalNormalizedPosition");
}

}  // namespace

MIREL_WRAP(ListView) {
    vm.NameValues<ScrollToIndexWay>({{ScrollToIndexWay::Immediate, "Immediate"}, {ScrollToIndexWay::Smooth, "Smooth"}});
    vm.Class<ListView, UIObject>("ListView")
        .Function<&ListView::SetNodeTemplate>("SetNodeTemplate")
        .Function<Pick<void(int)>(&ListView::LoadData)>("LoadData")
        .Function<Pick<void(int, int)>(&ListView::LoadData)>("LoadData")
        .Function<&ListView::LoadDataKeepScroll>("LoadDataKeepScroll")
        .Function<&ListView::UpdateData>("UpdateData")
        .Function<&ListView::UpdateDataAtIndex>("UpdateDataAtIndex")
        .Function<&ListView::AddData>("AddData")
        .Function<&ListView::RemoveData>("RemoveData")
        .Function<&ListView::GetCellsCount>("GetCellsCount")
        .Function<&ListView::GetCellAtIndex>("GetCellAtIndex")
        .Function<&ListView::GetUsedCells>("GetUsedCells")
        .Function<&ListView::ScrollToOrigin>("ScrollToOrigin")
        .Function<&ListView::ScrollToTerminal>("ScrollToTerminal")
        .Function<&ListView::ScrollToIndex>("ScrollToIndex", {.defaults = {ScrollToIndexWay::Immediate}})
        .Function<&ListView::IsIndexValid>("IsIndexValid")
        .Function<&ListView::GetCellNodeTemplate>("GetCellNodeTemplate")
        .Function<&GetCurrentOffsetBeginAndEndIndex>("GetCurrentOffsetBeginAndEndIndex")
        .Variable<&ListView::onCellUIRefresh>("onCellUIRefresh", {.callback = "ListView.ListViewEvent"})
        .Variable<&ListView::onCellInvalid>("onCellInvalid", {.callback = "ListView.ListViewEvent1"})
        .WriteOnly<&ListView::SetScrollEnabled>("ScrollEnabled");
}

MIREL_WRAP(GridView) {
    vm.Class<GridView, UIObject>("GridView")
        .Function<&GridView::SetNodeTemplate>("SetNodeTemplate")
        .Function<Pick<void(int)>(&GridView::LoadData)>("LoadData")
        .Function<Pick<void(int, int)>(&GridView::LoadData)>("LoadData")
        .Function<&GridView::LoadDataKeepScroll>("LoadDataKeepScroll")
        .Function<&GridView::UpdateData>("UpdateData")
        .Function<&GridView::UpdateDataAtIndex>("UpdateDataAtIndex")
        .Function<&GridView::UpdateCellsCount>("UpdateCellsCount")
        .Function<&GridView::AddData>("AddData")
        .Function<&GridView::RemoveData>("RemoveData")
        .Function<&GridView::GetCellsCount>("GetCellsCount")
        .Function<&GridView::GetCellAtIndex>("GetCellAtIndex")
        .Function<&GridView::ScrollToOrigin>("ScrollToOrigin")
        .Function<&GridView::ScrollToTerminal>("ScrollToTerminal")
        .Function<&GridView::ScrollToIndex>("ScrollToIndex", {.defaults = {ScrollToIndexWay::Immediate}})
        .Function<&GridView::IsIndexValid>("IsIndexValid")
        .Function<&GridView::GetCellNodeTemplate>("GetCellNodeTemplate")
        .Variable<&GridView::onCellUIRefresh>("onCellUIRefresh", {.callback = "GridView.GridViewEvent"})
        .Variable<&GridView::onCellInvalid>("onCellInvalid", {.callback = "GridView.GridViewEvent1"})
        .WriteOnly<&GridView::SetScrollEnabled>("ScrollEnabled");
}

MIREL_WRAP(ListViewCell) {
    vm.Class<ListViewCell>("ListViewCell")
        .Function<&ListViewCell::SetVisible>("SetVisible")
        .Function<&ListViewCell::IsInvalid>("IsInvalid")
        .Function<&ListViewCell::IsNodeCreate>("IsNodeCreate")
        .New()
        .Constant("INVALID_INDEX", ListViewCell::INVALID_INDEX)
        .Variable<&ListViewCell::index>("index")
        .Variable<&ListViewCell::node>("node");
}

MIREL_WRAP(GridViewCell) {
    vm.Class<GridViewCell, ListViewCell>("GridViewCell")
        .Function<&GridViewCell::SetVisible>("SetVisible")
        .New()
        .Variable<&GridViewCell::lineIndex>("lineIndex");
}

MIREL_WRAP(Rotate3DMenu) {
    vm.Class<Rotate3DMenu, engine::Behaviour>("Rotate3DMenu")
        .Function<&Rotate3DMenu::SetIndex>("SetIndex", {.defaults = {false}})
        .Function<&Rotate3DMenu::SmoothToNext>("SmoothToNext")
        .Function<&Rotate3DMenu::SmoothToPrev>("SmoothToPrev")
        .Function<&Rotate3DMenu::OnBeginDrag>("OnBeginDrag")
        .Function<&Rotate3DMenu::OnDrag>("OnDrag")
        .Function<&Rotate3DMenu::OnEndDrag>("OnEndDrag")
        .ReadOnly<&Rotate3DMenu::RectTransformCnt>("RectTransformCnt")
        .ReadOnly<&Rotate3DMenu::CurIndex>("CurIndex")
        .ReadOnly<&Rotate3DMenu::CurObjName>("CurObjName")
        .ReadOnly<&Rotate3DMenu::CurObj>("CurObj");
}

MIREL_WRAP(SuperListViewVertical) {
    vm.Class<SuperListViewVertical, SuperListViewBase>("SuperListViewVertical")
        .Function<&SuperListViewVertical::Init>("Init");
}

MIREL_WRAP(SpinWheel1) {
    vm.Class<SpinWheel1, engine::Behaviour>("SpinWheel1")
        .Function<&SpinWheel1::PlayAnim>("PlayAnim")
        .Function<&SpinWheel1::SetAutoRotate>("SetAutoRotate")
        .Variable<&SpinWheel1::EndAngle, &SpinWheel1::SetEndAngle>("EndAngle")
        .ReadOnly<&SpinWheel1::IsSpin>("IsSpin");
}

MIREL_WRAP(ScrollRectControl) {
    vm.Class<ScrollRectControl, engine::Behaviour>("ScrollRectControl")
        .Function<&ScrollRectControl::SetContentSize>("SetContentSize")
        .Function<&ScrollRectControl::SetContentWidth>("SetContentWidth")
        .Function<&ScrollRectControl::SetContentHeight>("SetContentHeight")
        .Function<&ScrollRectControl::ScrollToPosX>("ScrollToPosX")
        .Function<&ScrollRectControl::ScrollToPosY>("ScrollToPosY");
}

MIREL_WRAP(TableView) {
    vm.Class<TableView, TableViewBase>("TableView")
        .Function<&TableView::LoadData>("LoadData", {.defaults = {0}})
        .Function<&TableView::LoadDataReverse>("LoadDataReverse", {.defaults = {0}})
        .Function<&TableView::LoadDataKeepScroll>("LoadDataKeepScroll")
        .Function<&TableView::GetCellAtIndex>("GetCellAtIndex")
        .Function<&TableView::SrollToIndex>("SrollToIndex")
        .Variable<&TableView::onCellUIRefresh>("onCellUIRefresh", {.callback = "TableView.TableViewEvent"})
        .Variable<&TableView::onCellInvalid>("onCellInvalid", {.callback = "TableView.TableViewEvent1"});
}

MIREL_WRAP(SuperTableView) {
    using View = SuperTableView;
    vm.Class<View, TableViewBase>("SuperTableView")
        .Function<&View::LoadData>("LoadData", {.defaults = {0}})
        .Function<&View::LoadDataReverse>("LoadDataReverse", {.defaults = {0}})
        .Function<&View::LoadDataKeepScroll>("LoadDataKeepScroll")
        .Function<&View::GetCellAtIndex>("GetCellAtIndex")
        .Function<&View::SrollToIndex>("SrollToIndex")
        .Variable<&View::onCellUIRefresh>("onCellUIRefresh", {.callback = "SuperTableView.SuperTableViewEvent"})
        .Variable<&View::onCellInvalid>("onCellInvalid", {.callback = "SuperTableView.SuperTableViewEvent1"})
        .Variable<&View::getCellType>("getCellType", {.callback = "SuperTableView.GetCellType"});
}

MIREL_WRAP(SuperListViewBase) {
    using View = SuperListViewBase;
    vm.NameValues<engine::MovementType>({{engine::MovementType::Unrestricted, "Unrestricted"},
                                         {engine::MovementType::Elastic, "Elastic"},
                                         {engine::MovementType::Clamped, "Clamped"}});
    auto reg = vm.Class<View, engine::CanvasBehaviour>("SuperListViewBase");
    reg.Function<&View::Init>("Init")
        .Function<&View::GetCellAtIndex>("GetCellAtIndex")
        .Function<&View::SrollToIndex>("SrollToIndex")
        .Function<&View::LoadData>("LoadData", {.defaults = {0}})
        .Function<&View::LoadDataReverse>("LoadDataReverse", {.defaults = {0}})
        .Function<&View::LoadDataKeepScroll>("LoadDataKeepScroll");
    ScrollFunctions(reg);
    reg.Variable<&View::onCellUIRefresh>("onCellUIRefresh", {.callback = "SuperListViewBase.SuperListViewEvent"})
        .Variable<&View::onCellInvalid>("onCellInvalid", {.callback = "SuperListViewBase.SuperListViewEvent"})
        .Variable<&View::getCellType>("getCellType", {.callback = "SuperListViewBase.GetCellType"});
    ScrollVariables(reg);
    reg.ReadOnly<&View::MinWidth>("minWidth")
        .ReadOnly<&View::PreferredWidth>("preferredWidth")
        .Variable<&View::FlexibleWidth, &View::SetFlexibleWidth>("flexibleWidth")
        .ReadOnly<&View::MinHeight>("minHeight")
        .ReadOnly<&View::PreferredHeight>("preferredHeight")
        .ReadOnly<&View::FlexibleHeight>("flexibleHeight")
        .ReadOnly<&View::LayoutPriority>("layoutPriority");
}

MIREL_WRAP(TableViewBase) {
    using View = TableViewBase;
    auto reg = vm.Class<View, engine::CanvasBehaviour>("TableViewBase");
    ScrollFunctions(reg);
    ScrollVariables(reg);
    reg.ReadOnly<&View::MinWidth>("minWidth")
        .ReadOnly<&View::PreferredWidth>("preferredWidth")
        .ReadOnly<&View::FlexibleWidth>("flexibleWidth")
        .ReadOnly<&View::MinHeight>("minHeight")
        .ReadOnly<&View::PreferredHeight>("preferredHeight")
        .ReadOnly<&View::FlexibleHeight>("flexibleHeight")
        .ReadOnly<&View::LayoutPriority>("layoutPriority");
}
