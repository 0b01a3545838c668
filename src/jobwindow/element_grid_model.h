#pragma once
// The element grid: computes every cell's text from the job on demand. Model row 0 is the
// visible empty row under the header; element i (1-based) is on model row i.

#include <QAbstractTableModel>

#include <functional>
#include <memory>
#include <optional>

#include "model/screens/element_grid_text.h"
#include "model/records/job.h"

namespace korvadel {

class JobCommand;

class ElementGridModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column {
        Rb = kColumnRb,
        Length = kColumnLength,
        LengthBands = kColumnLengthBands,
        Width = kColumnWidth,
        WidthBands = kColumnWidthBands,
        Label = kColumnLabel,
        Area = kColumnArea,
        Texture = kColumnTexture,
        Priority = kColumnPriority,
        InfoId = kColumnInfoId,
        Quantity = kColumnQuantity,
        Material = kColumnMaterial,
        ColumnCount = kElementGridColumnCount
    };

    // `lengthUnit` is read at every paint, so a unit change needs only a refresh.
    ElementGridModel(const Job& job, std::function<int()> lengthUnit, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // In edit mode the length, width, label and quantity cells of the elements are typed into;
    // every change of the text reaches setData, which changes the element at once.
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // A cell editor opened on `index`: what it is given replaces the value the cell holds now, so
    // a refused text puts that value back rather than keeping the last keystroke's.
    void startTyping(const QModelIndex& index);
    // The editor on `index` closed: a size or quantity left at 0 is refused (a beep).
    void finishTyping(const QModelIndex& index);

    // How a typed cell reaches the job: `run` applies the command (the window owns the job) and
    // `refused` answers a value its field cannot hold (a beep).
    void setEditHandlers(std::function<void(std::unique_ptr<JobCommand>)> run, std::function<void()> refused);

    // Around changes of the element list, so that only the rows concerned are redrawn. Rows are
    // element positions; begin before the list changes, end after.
    void beginInsertElements(long first, long last);
    void endInsertElements();
    void beginRemoveElements(long first, long last);
    void endRemoveElements();
    // Elements first..last changed (in the given columns).
    void elementsChanged(long first, long last, int firstColumn = 0, int lastColumn = ColumnCount - 1);

    // The text of one cell of element `position` (1-based), as the grid shows it.
    [[nodiscard]] QString cellText(long position, int column) const;

    [[nodiscard]] bool editMode() const { return editMode_; }
    void setEditMode(bool on);

    // Rebuilds the whole grid from the element list.
    void refresh();
    // After one element was inserted into the list at `index` (0-based), or changed in place:
    // only that row is announced, so that an entry does not redraw every row.
    void elementInserted(std::size_t index);
    void elementChanged(std::size_t index);

  private:
    const Job& job_;
    std::function<int()> lengthUnit_;
    bool editMode_ = false;
    std::function<void(std::unique_ptr<JobCommand>)> run_;
    std::function<void()> refused_;
    // The cell being typed into: its element before the typing and as the typing last left it.
    struct Typing {
        long position = 0;
        int column = 0;
        Element before;
        Element last;
        bool zero = false; // the text is a 0 for now
    };
    std::optional<Typing> typing_;
};

} // namespace korvadel
