#pragma once
// "Katalozi": the workshop's boards, edge bands, other material and services, and the bands
// recommended per board, a page each. Cells are edited in place; rows are added, duplicated and
// deleted; a search field filters the rows; a click on a column's title sorts by it; the prices
// of the selected rows change by a percentage or to a value; a supplier's CSV price list is
// taken in after a preview. Every change is a step that Ctrl+Z and Ctrl+Y undo and redo until
// the window is saved or closed. "Snimi" writes the changed files (model/files/catalogue_files.h),
// merged with what another program saved meanwhile, and tells what it could not merge.

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/files/catalogue_files.h"

class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;

namespace korvadel {

class CatalogueTableModel;
class UiServices;

class CatalogueWindow final : public QDialog {
    Q_OBJECT
  public:
    // `saved` runs after every save that wrote a file, so that the program reads its catalogues
    // again.
    CatalogueWindow(UiServices& ui, std::string programFolder, CatalogueRules rules, std::function<void()> saved,
                    QWidget* parent = nullptr);
    ~CatalogueWindow() override;

    [[nodiscard]] const CatalogueSet& catalogues() const { return current_; }
    [[nodiscard]] bool isModified() const;
    [[nodiscard]] CatalogueKind currentKind() const;
    void showKind(CatalogueKind kind);
    [[nodiscard]] QTableView* table(CatalogueKind kind) const;
    [[nodiscard]] QLineEdit* searchField(CatalogueKind kind) const;

    // The commands of the buttons, on the page shown.
    void addRow();
    void duplicateRows();
    void deleteRows();
    void changePrices();
    void importCsv();
    void exportCsv();
    void undo();
    void redo();
    // true when saved (or nothing to save); false when refused or failed.
    bool save();

    // Sets a cell from typed text (UTF-8) as one step; false with a message when refused.
    bool editCell(CatalogueKind kind, int row, int column, const QString& text);
    // Replaces the catalogue shown with `list` as one step (used by the import).
    template <typename R> void replaceList(const std::vector<R>& list);
    // Sets the prices of catalogue rows (0-based, in catalogue order) from `typed`: "+5%", "-3 %",
    // or a value ("12,50"); false with a message when refused.
    bool changePricesOf(CatalogueKind kind, const std::vector<int>& rows, const QString& typed);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct Page {
        QTableView* table = nullptr;
        QLineEdit* search = nullptr;
        CatalogueTableModel* model = nullptr;
        QSortFilterProxyModel* proxy = nullptr;
    };
    void buildPage(CatalogueKind kind, const QString& title);
    // Before a change: the state it leaves, for undo.
    void remember();
    void showState(const CatalogueSet& set);
    void refreshButtons();
    [[nodiscard]] std::vector<int> selectedRows() const; // catalogue rows, ascending
    [[nodiscard]] Page& page(CatalogueKind kind) { return pages_[static_cast<std::size_t>(kind)]; }

    UiServices& ui_;
    std::string folder_;
    CatalogueRules rules_;
    std::function<void()> saved_;
    CatalogueSetRead read_;
    CatalogueSet base_;
    CatalogueSet current_;
    std::vector<CatalogueSet> undo_;
    std::vector<CatalogueSet> redo_;
    QTabWidget* tabs_ = nullptr;
    std::array<Page, 4> pages_{};
    QPushButton* undoButton_ = nullptr;
    QPushButton* redoButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};

} // namespace korvadel
