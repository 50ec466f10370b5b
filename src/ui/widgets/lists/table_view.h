#pragma once

#include "ui/widgets/lists/cell_window.h"

/// The scroll base of the table views: a cell window with the stock scroll view's motion, along the axis that
/// `is_vertical` chooses. Its vertical normalised position is 0 at the first cell and 1 at the last.
class TableViewBase : public CellWindow {
public:
    using MovementType = engine::MovementType;

    static void Describe(engine::Fields<TableViewBase>& fields);

    /// True: the cells run downwards; false: to the right.
    bool is_vertical = false;

protected:
    TableViewBase() : CellWindow({}, {}) {}

    bool IsVertical() const override { return is_vertical; }
    /// The set-up that both tables share: the axis, the viewport stretched (when there is one), the content hung from
    /// its top-left corner, and a layout group and a size fitter along the axis.
    void SetUpTable();
    /// Sets the cell's preferred length along the axis.
    void SetCellSize(RecycledCell& cell, float size) const;
};

/// A cell of a table view.
class TableViewCell : public RecycledCell {};

/// A table of copies of one template. The refresh handler fills a cell and returns its length along the axis, so
/// the cells may differ in size.
class TableView : public TableViewBase {
public:
    /// Fills the cell of `index` and returns its height in a vertical table, its width in a horizontal one.
    using TableViewEvent = engine::Callback<float(int index, engine::Ref<engine::SceneObject> node)>;
    using TableViewEvent1 = engine::Callback<void(int index, engine::Ref<engine::SceneObject> node)>;

    static void Describe(engine::Fields<TableView>& fields);

    /// None outside the window; the refresh handler finds the cell that it is filling.
    std::shared_ptr<TableViewCell> GetCellAtIndex(int index) const {
        return std::static_pointer_cast<TableViewCell>(CellAt(index));
    }

    TableViewEvent onCellUIRefresh;
    /// Raised just before the cell is hidden.
    TableViewEvent1 onCellInvalid;

private:
    void OnCreate() override { Init(); }
    void OnDestroy() override;
    /// Once: the axis, the viewport stretched, the content hung from its top-left corner, the template sized from
    /// its rectangle, and a layout group and a size fitter on the content.
    void Init();

    bool PrepareLoad() override {
        Init();
        return true;
    }
    std::string CellKind(int) override { return {}; }
    Cell MakeCell() override { return std::make_shared<TableViewCell>(); }
    void Fill(RecycledCell& cell) override;
    void Release(RecycledCell& cell) override;

    engine::Ref<engine::SceneObject> nodeTemplate;
    bool isInit = false;
};

/// A cell of a super table view, which knows its template.
class SuperTableViewCell : public TableViewCell {};

/// A table whose cells come from several templates, the children of the content, chosen per item by `getCellType`.
/// A cell is only ever reused for its own template.
class SuperTableView : public TableViewBase {
public:
    using GetCellType = engine::Callback<std::string(int index)>;
    using SuperTableViewEvent =
        engine::Callback<float(int index, engine::Ref<engine::SceneObject> node, std::string type)>;
    using SuperTableViewEvent1 =
        engine::Callback<void(int index, engine::Ref<engine::SceneObject> node, std::string type)>;

    std::shared_ptr<SuperTableViewCell> GetCellAtIndex(int index) const {
        return std::static_pointer_cast<SuperTableViewCell>(CellAt(index));
    }

    SuperTableViewEvent onCellUIRefresh;
    SuperTableViewEvent1 onCellInvalid;
    /// Must be set before the first load, and name a template for every item.
    GetCellType getCellType;

private:
    void OnCreate() override { Init(); }
    void OnDestroy() override;
    void Init();

    bool PrepareLoad() override {
        Init();
        return true;
    }
    std::string CellKind(int index) override;
    Cell MakeCell() override { return std::make_shared<SuperTableViewCell>(); }
    void Fill(RecycledCell& cell) override;
    void Release(RecycledCell& cell) override;

    bool isInit = false;
};
