#pragma once

#include "ui/widgets/lists/cell_window.h"

/// A cell of a super list view.
class SuperListViewCell : public RecycledCell {
public:
    const engine::Ref<engine::SceneObject>& gameObject() const { return node; }
};

/// A list of cells of several kinds, one template for each among the content's children, which moves by itself:
/// it stops at a drag, and a drag ends a running scroll to an item. Under `reverseDirection` it is anchored at its
/// end and the loads fill from the last item backwards; the content then grows from its end edge. The content brings
/// its own pivot and size; the cells take their lengths from their layout elements. Its normalised position reads
/// 0.5 without live cells.
class SuperListViewBase : public CellWindow {
public:
    using MovementType = engine::MovementType;
    /// Both the refresh and the invalid event.
    using SuperListViewEvent =
        engine::Callback<void(int index, engine::Ref<engine::SceneObject> node, std::string type)>;
    using GetCellType = engine::Callback<std::string(int index)>;

    static void Describe(engine::Fields<SuperListViewBase>& fields);

    /// Once; later calls keep the first callbacks. Throws without a content or for two templates of one name.
    virtual void Init(SuperListViewEvent onCellUIRefresh, GetCellType getCellType, SuperListViewEvent onCellInvalid);

    std::shared_ptr<SuperListViewCell> GetCellAtIndex(int index) const {
        return std::static_pointer_cast<SuperListViewCell>(CellAt(index));
    }

    SuperListViewEvent onCellUIRefresh;
    SuperListViewEvent onCellInvalid;
    GetCellType getCellType;
    /// Measure cells and templates for their layout size.
    bool forceAutoSizeCalc = false;
    bool reverseDirection = false;

    /// The scripts may give the view a flexible width of its own; none by default.
    float FlexibleWidth() const override { return flexibleWidth; }
    void SetFlexibleWidth(float value);

protected:
    SuperListViewBase();

    bool IsReversed() const override { return reverseDirection; }

private:
    void OnDestroy() override;
    bool PrepareLoad() override { return isInit; }
    std::string CellKind(int index) override;
    Cell MakeCell() override { return std::make_shared<SuperListViewCell>(); }
    void Fill(RecycledCell& cell) override;
    void Release(RecycledCell& cell) override;
    /// Gives the cell's layout element the size of what its active children cover.
    void CalcCellSize(RecycledCell& cell) const;

    bool isInit = false;
    float flexibleWidth = -1;
};

class SuperListViewVertical : public SuperListViewBase {
public:
    void Init(SuperListViewEvent onCellUIRefresh, GetCellType getCellType, SuperListViewEvent onCellInvalid) override;

protected:
    bool IsVertical() const override { return true; }
};

class SuperListViewHorizontal : public SuperListViewBase {
public:
    void Init(SuperListViewEvent onCellUIRefresh, GetCellType getCellType, SuperListViewEvent onCellInvalid) override;

protected:
    bool IsVertical() const override { return false; }
};
