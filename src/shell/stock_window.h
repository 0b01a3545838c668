#pragma once
// "Ostaci i zalihe": the offcuts in stock and the whole boards counted per material. The offcuts
// are filtered by material and by any text; a size, the grain and where an offcut stands are
// corrected in place; offcuts are added (Insert) and removed (Delete, asked); a material's whole
// boards are counted or made unlimited. Every change is written to the stock file at once, under
// its hold, onto the file as it is then (layout/stock_edit.h), so that what another computer
// changed meanwhile stays and shows; a change that meets another computer's change of the same
// offcut is refused and said. Ctrl+Z and Ctrl+Y undo and redo the window's changes until it is
// closed, in the same way.

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

#include "layout/offcut_stock.h"
#include "layout/stock_edit.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace korvadel {

class OffcutTableModel;
class OffcutFilter;
class UiServices;

class StockWindow final : public QDialog {
    Q_OBJECT
  public:
    // The columns of the offcut table.
    enum Column { Id, Material, Length, Width, Grain, Where, Job, Date, ColumnCount };

    StockWindow(UiServices& ui, std::string programFolder, QWidget* parent = nullptr);
    ~StockWindow() override;

    [[nodiscard]] const layout::Stock& stock() const { return stock_; }
    [[nodiscard]] QTableView* offcutTable() const { return table_; }
    [[nodiscard]] QTableWidget* boardTable() const { return boards_; }
    [[nodiscard]] QLineEdit* searchField() const { return search_; }
    [[nodiscard]] QComboBox* materialFilter() const { return material_; }
    [[nodiscard]] bool canUndo() const { return !undo_.empty(); }

    // The commands of the buttons.
    void addOffcut();
    void removeOffcuts();
    void countBoards();
    void printLabels();
    void undo();
    void redo();
    // Reads the file again: what other computers changed shows.
    void reread();

    // Sets an offcut's field from typed text as one step; false with a message when refused.
    bool editOffcut(const std::string& id, Column column, const QString& text);
    // Sets the whole boards of `material` from typed text (a count, or empty for unlimited).
    bool editBoards(const std::string& material, const QString& text);
    // Filters the offcuts by material (empty: all).
    void filterMaterial(const QString& material);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Writes the edits onto the file as it is now, as one step; returns those written (with the
    // ids new offcuts got). Refused edits are said; the window shows the file as it is after.
    std::vector<layout::StockEdit> write(std::vector<layout::StockEdit> edits);
    bool writeStep(std::vector<layout::StockEdit> edits);
    void showStock(const layout::Stock& stock);
    void fillBoards();
    void fillMaterials();
    void refreshButtons();
    void selectOffcut(const std::string& id);
    [[nodiscard]] std::vector<std::string> selectedIds() const;
    [[nodiscard]] QString currentMaterial() const;

    UiServices& ui_;
    std::string folder_;
    layout::Stock stock_;
    std::vector<std::vector<layout::StockEdit>> undo_;
    std::vector<std::vector<layout::StockEdit>> redo_;
    QComboBox* material_ = nullptr;
    QLineEdit* search_ = nullptr;
    QTableView* table_ = nullptr;
    OffcutTableModel* model_ = nullptr;
    OffcutFilter* filter_ = nullptr;
    QTableWidget* boards_ = nullptr;
    QPushButton* undoButton_ = nullptr;
    QPushButton* redoButton_ = nullptr;
    bool filling_ = false;
};

} // namespace korvadel
