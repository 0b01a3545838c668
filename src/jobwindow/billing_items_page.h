#pragma once
// The page "Dodatni Materijal" of a job window: the billing items grid with its total, its
// keys and popup menu, and the two modal windows it opens (the additional-material picker
// and "Stavka za naplatu").

#include <QObject>

#include <memory>
#include <string>

class QMenu;
class QTableView;
class QWidget;

namespace korvadel {

class JobCommand;
class JobWindow;
class JobWindowHost;
class StringGridModel;

class BillingItemsPage final : public QObject {
    Q_OBJECT
  public:
    BillingItemsPage(JobWindow& window, JobWindowHost& host, QWidget* parent);

    [[nodiscard]] QTableView* grid() const { return grid_; }
    [[nodiscard]] QMenu* popupMenu() const { return menu_; }

    void refresh();

    // Insert: the additional-material picker, modal, adding to this job until it is closed.
    void openPicker();
    // The picker's call-back: a new open item from the catalogue entry with `code`. False when
    // the code is not in the catalogue or the quantity cannot be stored (with a message).
    bool addCatalogueItem(const std::string& code, double quantity);
    // Enter and double click: "Stavka za naplatu" on the open item of the current row.
    void editCurrentItem();
    // "Obrisi selektovane" and Delete.
    void deleteCurrentItem();
    // "Pomnozi ceo spisak sa... (samo stavke koje nisu evidentirane)".
    void multiplyOpenItems();
    // Ctrl+C and Ctrl+Numpad 3.
    void copyGrid(bool wholeGrid);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Applies the command, shows the change and marks the job modified.
    void run(std::unique_ptr<JobCommand> command);
    [[nodiscard]] long currentGridRow() const;

    JobWindow& window_;
    JobWindowHost& host_;
    QTableView* grid_ = nullptr;
    StringGridModel* model_ = nullptr;
    QMenu* menu_ = nullptr;
};

} // namespace korvadel
