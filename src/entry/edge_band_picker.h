#pragma once
// "KANT TRAKE": the edge-band catalogue picker. A non-modal window that stays on top: above,
// the catalogue "MAGACIN KANT TRAKA" with its search fields (code, label) and filters (code,
// label, thickness, width); below, the bands "PREPORUCENE TRAKE ZA MATERIJAL" that TableKT.csv
// recommends for the current board material. A band is chosen by a double click or Enter
// (bandChosen), or dragged from the catalogue grid.
//
// Dragging a catalogue row: a left press on the catalogue grid and a move of 2 pixels start a
// drag whose QMimeData holds the format kBandCodeMimeType with the band's code as stored bytes
// (Windows-1250, as in the catalogue), plus the code as plain text. A band list accepts the
// drop by reading bandCodeFromMime and running "add band by code" with it.

#include <QAbstractTableModel>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/screens/edge_band_choice.h"
#include "widgets/stay_on_top.h"

class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QSplitter;
class QTableView;

namespace korvadel {

class JobWindowHost;

// The catalogue grid: the picker's displayed list.
class EdgeBandGridModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit EdgeBandGridModel(const EdgeBandChoice& choice, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    [[nodiscard]] QStringList mimeTypes() const override;
    // The band of the first index's row; nullptr for the empty row.
    [[nodiscard]] QMimeData* mimeData(const QModelIndexList& indexes) const override;

    // The displayed list was replaced or reordered.
    void reset();

  private:
    const EdgeBandChoice& choice_;
};

// The recommended bands' grid.
class RecommendedGridModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit RecommendedGridModel(const std::vector<RecommendedBand>& bands, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void reset();

  private:
    const std::vector<RecommendedBand>& bands_;
};

class EdgeBandPicker final : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* kBandCodeMimeType = "application/x-korvadel-edge-band-code";
    static constexpr int kMinimumHeight = 400;
    static constexpr int kMinPanelHeight = 50;
    static constexpr int kMaxPanelHeight = 450;
    // A chosen band the owner could not add for want of memory.
    static constexpr const char* kBandNotAddedMessage = QT_TRANSLATE_NOOP("Messages", "Nema dovoljno memorije!\rKant traka nije dodata.");

    // A drag's data for the band `code` (stored bytes).
    [[nodiscard]] static QMimeData* bandCodeMimeData(const std::string& code);
    // The code a drag from the picker carries; nullopt for other data.
    [[nodiscard]] static std::optional<std::string> bandCodeFromMime(const QMimeData* mime);

    // Shows the catalogue of `host` in catalogue order, in the placement, column widths and
    // panel height kept in its window state. Destroys itself when closed.
    explicit EdgeBandPicker(JobWindowHost& host, QWidget* parent = nullptr);
    ~EdgeBandPicker() override;

    // The button that opens and closes the picker: closes an open `picker` (nullptr is
    // returned), otherwise creates one for `materialCode`, shows it and returns it. The caller
    // connects bandChosen; `picker` forgets the window when it closes.
    static EdgeBandPicker* toggle(QPointer<EdgeBandPicker>& picker, JobWindowHost& host,
                                  const std::string& materialCode, QWidget* parent);
    // The open picker, if any (there is at most one).
    [[nodiscard]] static EdgeBandPicker* openPicker();
    // The current board material changed (a job window applied it): an open picker takes the
    // code and shows the bands recommended for it.
    static void currentMaterialChanged(const std::string& materialCode);

    // Takes the material code, rebuilds the recommended bands and redraws both grids.
    void setMaterialCode(const std::string& materialCode);
    [[nodiscard]] const std::string& materialCode() const { return materialCode_; }
    void rebuildRecommended();

    // Enter in a filter field.
    void applyFilter();
    // "Prema sifri" / "Prema oznaci".
    void sortBy(EdgeBandSort order);
    // Double click or Enter on the catalogue grid (or Enter in a search field); double click on
    // the recommended bands.
    void chooseCatalogueRow();
    void chooseRecommendedRow();

    [[nodiscard]] const EdgeBandChoice& choice() const { return choice_; }
    [[nodiscard]] const std::vector<RecommendedBand>& recommended() const { return recommended_; }
    [[nodiscard]] QTableView* catalogueGrid() const { return catalogueGrid_; }
    [[nodiscard]] QTableView* recommendedGrid() const { return recommendedGrid_; }
    [[nodiscard]] QMenu* popupMenu() const { return popup_; }
    [[nodiscard]] int panelHeight() const;

  signals:
    // The owner runs "add band by code"; what it raises is not the picker's concern.
    void bandChosen(const std::string& code);
    void pickerClosed();

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void restoreState();
    void saveState();
    void searchKeyPress(QLineEdit* field, const QString& typed);
    void choose(const std::string& code);
    void startDrag();
    [[nodiscard]] long currentCataloguePosition() const;

    JobWindowHost& host_;
    EdgeBandChoice choice_;
    std::vector<RecommendedBand> recommended_;
    std::string materialCode_;
    int restoredPanelHeight_ = 0;
    bool shownOnce_ = false;
    bool closed_ = false;
    QPoint pressPos_;
    bool pressed_ = false;

    QSplitter* splitter_ = nullptr;
    QWidget* recommendedPanel_ = nullptr;
    QTableView* catalogueGrid_ = nullptr;
    QTableView* recommendedGrid_ = nullptr;
    EdgeBandGridModel* catalogueModel_ = nullptr;
    RecommendedGridModel* recommendedModel_ = nullptr;
    QLineEdit* codeSearchField_ = nullptr;
    QLineEdit* labelSearchField_ = nullptr;
    QLineEdit* codeFilterField_ = nullptr;
    QLineEdit* labelFilterField_ = nullptr;
    QLineEdit* thicknessFilterField_ = nullptr;
    QLineEdit* widthFilterField_ = nullptr;
    QLabel* filterLabel_ = nullptr;
    QMenu* popup_ = nullptr;
    StayOnTopYield stayOnTop_;
};

} // namespace korvadel
