#pragma once
// "Magacin dodatnog materijala": a modal window in which the operator finds an item of
// the other-material catalogue by code or label, types a quantity and adds it to the job; it
// stays open for further items until it is closed.

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>
#include <memory>
#include <string>

#include "model/records/job.h"
#include "model/screens/other_material_choice.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace korvadel {

struct GridColours;
class UiServices;

// The picker's grid: its displayed list, shown up to `shownCount` entries while the reveal effect runs.
class PickerGridModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit PickerGridModel(const OtherMaterialChoice& choice, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // No entry shown; then entries appear in list order.
    void restart();
    void showMore(int count);
    [[nodiscard]] int shownCount() const { return shown_; }

  private:
    const OtherMaterialChoice& choice_;
    int shown_ = 0;
};

class OtherMaterialPicker final : public QDialog {
    Q_OBJECT
  public:
    // The owner's call-back: a code of the catalogue and the typed quantity; answers whether an
    // item was added (the picker does not use the answer).
    using AddItem = std::function<bool(const std::string& code, double quantity)>;
    enum class ReturnTarget { Grid, CodeField, LabelField };

    static constexpr int kRevealAtCreationMs = 200;
    static constexpr int kRevealAfterFilterMs = 100;

    OtherMaterialPicker(UiServices& ui, const OtherMaterialCatalogue& catalogue,
                        std::shared_ptr<const GridColours> colours, AddItem addItem, QWidget* parent = nullptr);
    ~OtherMaterialPicker() override;

    [[nodiscard]] const OtherMaterialChoice& choice() const { return choice_; }
    [[nodiscard]] ReturnTarget returnTarget() const { return returnTarget_; }
    [[nodiscard]] QTableView* grid() const { return grid_; }
    [[nodiscard]] PickerGridModel* gridModel() const { return model_; }

    // Fills the grid from the displayed list, the first visible rows appearing group by group over
    // `durationMs`.
    void fillGrid(int durationMs);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void showEntry(long position);
    void clearDetails(bool includingSearchFields);
    void chooseGridRow();
    void searchKeyUp(QLineEdit* field, int key);
    void quantityEnter();
    void applyFilter();
    void setFilterLook(bool active);
    [[nodiscard]] long currentPosition() const;

    UiServices& ui_;
    const OtherMaterialCatalogue& catalogue_;
    AddItem addItem_;
    OtherMaterialChoice choice_;
    ReturnTarget returnTarget_ = ReturnTarget::Grid;
    bool filledOnce_ = false;
    int fillGeneration_ = 0;
    QObject* enterPressedIn_ = nullptr;

    QTableView* grid_ = nullptr;
    PickerGridModel* model_ = nullptr;
    QLineEdit* codeField_ = nullptr;
    QLineEdit* labelField_ = nullptr;
    QLineEdit* unitField_ = nullptr;
    QLineEdit* priceField_ = nullptr;
    QLineEdit* criticalStockField_ = nullptr;
    QLineEdit* stockField_ = nullptr;
    QLineEdit* quantityField_ = nullptr;
    QLineEdit* codeFilterField_ = nullptr;
    QLineEdit* labelFilterField_ = nullptr;
    QLabel* filterLabel_ = nullptr;
};

} // namespace korvadel
