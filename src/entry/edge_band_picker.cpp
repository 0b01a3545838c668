/*
 * A tool window for choosing an edge band. The upper grid shows the host's edge band catalogue
 * through an EdgeBandChoice that can be filtered, sorted and searched. The lower grid shows the
 * bands recommended for the current material, read from TableKT.csv in the program directory.
 * Choosing a row by double click or Enter emits bandChosen with the band's stored code, and a drag
 * carries that code as MIME data. The last picker built is tracked in a static QPointer, so
 * currentMaterialChanged can reach it. Geometry, column widths and panel height are restored from
 * and saved to the host's user-interface block.
 */
#include "entry/edge_band_picker.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <new>
#include <optional>

#include "model/settings/settings_block.h"
#include "model/files/table_kt.h"
#include "util/typed_number.h"
#include "model/settings/user_interface_block.h"
#include "platform/colours.h"
#include "platform/hints.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "platform/window_placement.h"
#include "util/numeric.h"
#include "util/paths.h"
#include "widgets/grid_view.h"
#include "widgets/job_window_host.h"
#include "widgets/picker_widgets.h"

namespace korvadel {

namespace {

// A function-local static QPointer becomes null by itself when the picker is deleted, which
// happens on close because of WA_DeleteOnClose. openPicker therefore returns null rather than a
// deleted picker.
QPointer<EdgeBandPicker>& theOpenPicker()
{
    static QPointer<EdgeBandPicker> picker;
    return picker;
}

// Only horizontal display text comes from the edge band header table, translated in the Grids
// context. Vertical headers and every other role get nothing.
QVariant headerText(int section, Qt::Orientation orientation, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    const std::string_view h = edgeBandGridHeader(section);
    return QCoreApplication::translate("Grids", std::string(h).c_str());
}

// A band low on stock is coloured; any other row gets an empty QVariant, so the view's default
// colours apply.
QVariant lowStockRole(bool low, int role)
{
    if (!low)
        return {};
    if (role == Qt::BackgroundRole)
        return kLowStockBackground;
    if (role == Qt::ForegroundRole)
        return kLowStockText;
    return {};
}

// Both grids are built from this setup with one entry per band column, and they differ only in
// object name.
GridSetup bandGridSetup(const char* name)
{
    return {QString::fromLatin1(name),
            {40, 90, 240, 50, 70, 80},
            {QStringLiteral("999"), QStringLiteral("ABS-22X2-99"), QString(), QStringLiteral("0.45"),
             QStringLiteral("9999.99"), QStringLiteral("99999.999")},
            {kBandCode, kBandLabel},
            false,
            true};
}

} // namespace

// --- the grid models -----------------------------------------------------------------------------

EdgeBandGridModel::EdgeBandGridModel(const EdgeBandChoice& choice, QObject* parent)
    : QAbstractTableModel(parent), choice_(choice)
{
}

int EdgeBandGridModel::rowCount(const QModelIndex& parent) const
{
    // The empty row under the header, then the displayed list.
    return parent.isValid() ? 0 : static_cast<int>(choice_.size()) + 1;
}

int EdgeBandGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kBandColumnCount;
}

// entry() is given the view row as it is, header row 0 included, and a null entry leaves the cell
// blank.
QVariant EdgeBandGridModel::data(const QModelIndex& index, int role) const
{
    const EdgeBandType* entry = index.isValid() ? choice_.entry(index.row()) : nullptr;
    if (entry == nullptr)
        return {};
    if (role == Qt::DisplayRole)
        return fromStored(edgeBandCellText(*entry, index.row(), index.column()));
    return lowStockRole(bandLowOnStock(*entry), role);
}

QVariant EdgeBandGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return headerText(section, orientation, role);
}

// Only rows that hold a band can be dragged, so the empty first row never starts a drag.
Qt::ItemFlags EdgeBandGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (choice_.entry(index.row()) != nullptr)
        f |= Qt::ItemIsDragEnabled;
    return f;
}

QStringList EdgeBandGridModel::mimeTypes() const
{
    return {QString::fromLatin1(EdgeBandPicker::kBandCodeMimeType)};
}

// Only the first index counts, so a drag carries one band.
QMimeData* EdgeBandGridModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    const EdgeBandType* entry = choice_.entry(indexes.first().row());
    return entry != nullptr ? EdgeBandPicker::bandCodeMimeData(entry->code()) : nullptr;
}

// The model keeps no copy of the list, so after choice_ changes the views are told to read
// everything again.
void EdgeBandGridModel::reset()
{
    beginResetModel();
    endResetModel();
}

RecommendedGridModel::RecommendedGridModel(const std::vector<RecommendedBand>& bands, QObject* parent)
    : QAbstractTableModel(parent), bands_(bands)
{
}

int RecommendedGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(bands_.size()) + 1;
}

int RecommendedGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kBandColumnCount;
}

// Row k shows bands_[k-1]; row 0 and any row past the list stay blank.
QVariant RecommendedGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 1 || index.row() > static_cast<int>(bands_.size()))
        return {};
    const RecommendedBand& band = bands_[static_cast<std::size_t>(index.row() - 1)];
    if (role == Qt::DisplayRole)
        return fromStored(recommendedCellText(band, index.row(), index.column()));
    // A recommended band with no catalogue entry is never coloured as low on stock.
    return lowStockRole(band.catalogueEntry && bandLowOnStock(*band.catalogueEntry), role);
}

QVariant RecommendedGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return headerText(section, orientation, role);
}

void RecommendedGridModel::reset()
{
    beginResetModel();
    endResetModel();
}

// --- the picker ----------------------------------------------------------------------------------

QMimeData* EdgeBandPicker::bandCodeMimeData(const std::string& code)
{
    // The custom format carries the code's stored bytes unchanged, and the text form gives other
    // drop targets a readable code as well.
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kBandCodeMimeType), QByteArray(code.data(), static_cast<qsizetype>(code.size())));
    mime->setText(fromStored(code));
    return mime;
}

// Only the custom format is read back. Plain text, foreign data or a null pointer gives nullopt.
std::optional<std::string> EdgeBandPicker::bandCodeFromMime(const QMimeData* mime)
{
    const QString format = QString::fromLatin1(kBandCodeMimeType);
    if (mime == nullptr || !mime->hasFormat(format))
        return std::nullopt;
    const QByteArray bytes = mime->data(format);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A tool window that stays above other windows and has only minimise and close buttons;
// WA_DeleteOnClose makes closing it delete it.
EdgeBandPicker::EdgeBandPicker(JobWindowHost& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      host_(host)
{
    setObjectName(QStringLiteral("TForm22"));
    setWindowTitle(tr("KANT TRAKE"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumHeight(kMinimumHeight);
    // The whole catalogue in its own order: nothing is filtered yet, so nothing to beep about.
    choice_.assign(host_.edgeBandCatalogue());
    // The models read choice_ and recommended_ by reference, so every change to those lists must
    // be followed by a model reset.
    catalogueModel_ = new EdgeBandGridModel(choice_);
    recommendedModel_ = new RecommendedGridModel(recommended_);
    catalogueGrid_ = createGrid(bandGridSetup("SG1"), catalogueModel_, host_.gridColours(), this);
    recommendedGrid_ = createGrid(bandGridSetup("SG2"), recommendedModel_, host_.gridColours(), this);
    buildControls();
    restoreState();
    // The picker is registered only after it is fully built, so currentMaterialChanged never
    // reaches a half-built one.
    theOpenPicker() = this;
}

EdgeBandPicker::~EdgeBandPicker()
{
    // The grids read the lists: they go first.
    delete catalogueGrid_;
    delete recommendedGrid_;
    catalogueGrid_ = recommendedGrid_ = nullptr;
    choice_.clear();
}

// Builds the fields, puts the two panels in a vertical splitter and adds the sort menu. It
// installs this picker as event filter on every field and on the catalogue grid and its viewport,
// which is how Enter, typed search characters and drags reach eventFilter.
void EdgeBandPicker::buildControls()
{
    // Both grids take their base colour from the settings' controls background instead of the
    // palette's.
    const QColor editColour = colourFromSetting(host_.settings().controlsBackgroundColour(), palette());
    for (QTableView* grid : {catalogueGrid_, recommendedGrid_}) {
        QPalette p = grid->palette();
        p.setColor(QPalette::Base, editColour);
        grid->setPalette(p);
    }

    auto makeField = [this](const char* name, int maxLength, const char* hint) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(maxLength);
        // Each field upper-cases what is typed through its validator and passes its keys to
        // eventFilter.
        edit->setValidator(new UpperCaseValidator(edit));
        if (hint != nullptr)
            setHint(edit, QCoreApplication::translate("EdgeBandPicker", hint));
        edit->installEventFilter(this);
        return edit;
    };
    // The two search fields move the cursor to a matching row, while the four filter fields narrow
    // the list when Enter is pressed in one of them.
    codeSearchField_ = makeField("Edit1", 10, nullptr);
    labelSearchField_ = makeField("Edit2", 50, nullptr);
    thicknessFilterField_ = makeField("Edit5", 10, QT_TRANSLATE_NOOP("EdgeBandPicker", "Filtriranje prema debljini trake"));
    widthFilterField_ = makeField("Edit6", 10, QT_TRANSLATE_NOOP("EdgeBandPicker", "Filtriranje prema sirini trake"));
    codeFilterField_ = makeField("Edit3", 10, QT_TRANSLATE_NOOP("EdgeBandPicker", "Filtriranje prema sifri"));
    labelFilterField_ = makeField("Edit4", 50, QT_TRANSLATE_NOOP("EdgeBandPicker", "Filtriranje prema oznaci"));

    auto caption = [this](const QString& text, bool bold) {
        auto* label = new QLabel(text, this);
        if (bold) {
            QFont f = label->font();
            f.setBold(true);
            label->setFont(f);
        }
        return label;
    };

    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto* upper = new QVBoxLayout(panel1);
    upper->setContentsMargins(0, 0, 0, 0);
    upper->addWidget(caption(tr("MAGACIN KANT TRAKA"), true));
    upper->addWidget(catalogueGrid_, 1);
    auto* fields = new QGridLayout;
    fields->addWidget(caption(tr("PRETRAGA:"), true), 0, 0);
    fields->addWidget(caption(tr("Sifra"), false), 0, 1);
    fields->addWidget(codeSearchField_, 0, 2);
    fields->addWidget(caption(tr("Oznaka"), false), 0, 3);
    fields->addWidget(labelSearchField_, 0, 4, 1, 3);
    // filterLabel_ is kept so that its look can change together with the code and label filter
    // fields.
    filterLabel_ = caption(tr("FILTER:"), false);
    filterLabel_->setObjectName(QStringLiteral("Label5"));
    fields->addWidget(filterLabel_, 1, 0);
    fields->addWidget(caption(tr("Deblj."), false), 1, 1);
    fields->addWidget(thicknessFilterField_, 1, 2);
    fields->addWidget(caption(tr("Sirina"), false), 1, 3);
    fields->addWidget(widthFilterField_, 1, 4);
    fields->addWidget(caption(tr("Sifra"), false), 2, 1);
    fields->addWidget(codeFilterField_, 2, 2);
    fields->addWidget(caption(tr("Oznaka"), false), 2, 3);
    fields->addWidget(labelFilterField_, 2, 4, 1, 3);
    fields->setColumnStretch(4, 1);
    // Codes and numbers are short; the labels take the rest of the width.
    for (QLineEdit* e : {codeSearchField_, codeFilterField_, thicknessFilterField_, widthFilterField_})
        e->setMaximumWidth(130);
    upper->addLayout(fields);

    recommendedPanel_ = new QWidget(this);
    recommendedPanel_->setObjectName(QStringLiteral("Panel2"));
    auto* lower = new QVBoxLayout(recommendedPanel_);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(caption(tr("PREPORUCENE TRAKE ZA MATERIJAL"), true));
    lower->addWidget(recommendedGrid_, 1);
    recommendedPanel_->setMinimumHeight(kMinPanelHeight);

    // Children cannot collapse, so the recommended panel keeps at least kMinPanelHeight. Stretch
    // factors of 1 against 0 give all resizing to the upper panel.
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("Splitter1"));
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(panel1);
    splitter_->addWidget(recommendedPanel_);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter_);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    QMenu* sorting = popup_->addMenu(tr("SORTIRANJE"));
    sorting->setObjectName(QStringLiteral("SORTIRANJE1"));
    QAction* byCode = sorting->addAction(tr("Prema sifri"), this, [this] { sortBy(EdgeBandSort::ByCode); });
    byCode->setObjectName(QStringLiteral("Premasifri1"));
    QAction* byLabel =
        sorting->addAction(tr("Prema oznaci"), this, [this] { sortBy(EdgeBandSort::ByLabel); });
    byLabel->setObjectName(QStringLiteral("Premaoznaci1"));
    catalogueGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(catalogueGrid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popup_->popup(catalogueGrid_->viewport()->mapToGlobal(pos)); });

    connect(catalogueGrid_, &QTableView::doubleClicked, this, [this] { chooseCatalogueRow(); });
    connect(recommendedGrid_, &QTableView::doubleClicked, this, [this] { chooseRecommendedRow(); });
    catalogueGrid_->installEventFilter(this);
    catalogueGrid_->viewport()->installEventFilter(this);
    // No filter is in force at the start, so the label and fields start in their plain look.
    setFilterLook({filterLabel_, codeFilterField_, labelFilterField_}, false);
}

// The saved placement is fitted to the primary screen, with 620×560 at the origin as the fallback
// rectangle. A saved column width of 0 counts as not saved and leaves the grid's own width.
void EdgeBandPicker::restoreState()
{
    const UserInterfaceBlock& ui = host_.userInterface();
    const QSize screen = primaryScreenSize();
    const PlacedGeometry placed = restoredGeometry(ui.placement(PlacementSlot::EdgeBandPicker),
                                                   QRect(QPoint(0, 0), QSize(620, 560)), screen, screen);
    setGeometry(placed.geometry);
    if (placed.maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    // The catalogue grid's widths serve both grids: they show the same columns.
    for (int c = 0; c < kBandColumnCount; ++c)
        if (const std::uint16_t w = ui.columnWidth(ColumnWidthSlot::EdgeBandPicker, c); w != 0) {
            catalogueGrid_->setColumnWidth(c, w);
            recommendedGrid_->setColumnWidth(c, w);
        }
    const std::int32_t panel = ui.pickerPanelHeight();
    // A saved panel height outside kMinPanelHeight..kMaxPanelHeight gives 150. The value is only
    // stored here and is applied in showEvent, once the splitter has a size.
    restoredPanelHeight_ = panel >= kMinPanelHeight && panel <= kMaxPanelHeight ? panel : 150;
}

// Widths are read from the catalogue grid alone and clamped to 0..65535 to fit the uint16 slots.
// The saved panel height is the recommended panel's height at the moment of saving.
void EdgeBandPicker::saveState()
{
    UserInterfaceBlock& ui = host_.userInterface();
    WindowPlacement placement = ui.placement(PlacementSlot::EdgeBandPicker);
    storeWindowPlacement(placement, geometry(), windowState());
    ui.setPlacement(PlacementSlot::EdgeBandPicker, placement);
    std::vector<std::uint16_t> widths;
    for (int c = 0; c < kBandColumnCount; ++c)
        widths.push_back(static_cast<std::uint16_t>(std::clamp(catalogueGrid_->columnWidth(c), 0, 65535)));
    ui.setColumnWidths(ColumnWidthSlot::EdgeBandPicker, widths);
    ui.setPickerPanelHeight(panelHeight());
}

int EdgeBandPicker::panelHeight() const
{
    return recommendedPanel_->height();
}

// If the pointer still holds a live picker, that picker is closed (which deletes it), the pointer
// is cleared and null is returned. Otherwise a new picker is built and given the material code, so
// the recommended grid is filled before the window shows.
EdgeBandPicker* EdgeBandPicker::toggle(QPointer<EdgeBandPicker>& picker, JobWindowHost& host,
                                       const std::string& materialCode, QWidget* parent)
{
    if (picker) {
        picker->close();
        picker = nullptr;
        return nullptr;
    }
    picker = new EdgeBandPicker(host, parent);
    picker->setMaterialCode(materialCode);
    picker->show();
    // Opened to be worked in: the keys go to it at once.
    picker->raise();
    picker->activateWindow();
    return picker;
}

EdgeBandPicker* EdgeBandPicker::openPicker()
{
    return theOpenPicker();
}

// Does nothing when no picker is open or when the tracked one has already been closed.
void EdgeBandPicker::currentMaterialChanged(const std::string& materialCode)
{
    if (EdgeBandPicker* picker = openPicker(); picker != nullptr && !picker->closed_)
        picker->setMaterialCode(materialCode);
}

void EdgeBandPicker::setMaterialCode(const std::string& materialCode)
{
    materialCode_ = materialCode;
    rebuildRecommended();
}

// With no material code no file is read, and the list is built from an empty code list. After
// recommended_ is replaced the recommended model is reset, and the catalogue viewport is repainted
// as well.
void EdgeBandPicker::rebuildRecommended()
{
    std::vector<std::string> codes;
    if (!materialCode_.empty()) {
        // The file name is matched without regard to case inside the program directory.
        const std::string path = findFileIgnoringCase(host_.programDirectory(), "TableKT.csv");
        codes = readRecommendedBandCodes(path, materialCode_);
    }
    recommended_ = recommendedBands(codes, host_.edgeBandCatalogue());
    recommendedModel_->reset();
    catalogueGrid_->viewport()->update();
}

// Runs once per picker; later shows keep whatever splitter sizes the operator left.
void EdgeBandPicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // The panel height applies once the window has its size.
    const int total = splitter_->height();
    // For example, a splitter 500 pixels high with a stored panel of 150 gives sizes of 350 and
    // 150. std::max keeps the top size from going negative when the splitter is smaller than the
    // panel.
    splitter_->setSizes({std::max(0, total - restoredPanelHeight_), restoredPanelHeight_});
    // A band is looked for by typing its code: the keys go to the code search, whose Enter
    // chooses the row it found.
    codeSearchField_->setFocus();
}

// closed_ makes the closing work run only once, even if close events repeat. The state is saved
// while the widgets still have their sizes, the recommended list is emptied with its model reset,
// and pickerClosed is emitted.
void EdgeBandPicker::closeEvent(QCloseEvent* event)
{
    if (!closed_) {
        closed_ = true;
        saveState();
        recommended_.clear();
        recommendedModel_->reset();
        emit pickerClosed();
        // The keys go back to the window that opened the picker.
        if (isActiveWindow() && parentWidget() != nullptr && parentWidget()->isVisible())
            parentWidget()->activateWindow();
    }
    QWidget::closeEvent(event);
}

bool EdgeBandPicker::event(QEvent* event)
{
    // Every event passes through stayOnTop_ first and then through the normal handling.
    stayOnTop_.handle(this, event);
    return QWidget::event(event);
}

void EdgeBandPicker::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Escape closes the picker; Escape with a modifier is passed on.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void EdgeBandPicker::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Becoming active rereads the recommended bands from the file and the catalogue, so changes
    // made elsewhere show when the operator returns.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !closed_) {
        rebuildRecommended();
    } else if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
        // The picker goes down with the whole program.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(w) != nullptr && w->isVisible() && !w->isMinimized())
                w->showMinimized();
    }
}

// Row 0, the empty row, stands for no current cell.
long EdgeBandPicker::currentCataloguePosition() const
{
    const QModelIndex current = catalogueGrid_->currentIndex();
    return current.isValid() ? current.row() : 0;
}

void EdgeBandPicker::choose(const std::string& code)
{
    // The owner adds the band to its job as an undo step, which can run out of memory on a large
    // job: the operator is told and the picker carries on. Anything else is a fault and goes on.
    try {
        emit bandChosen(code);
    } catch (const std::bad_alloc&) {
        // The picker stays open and unchanged after the message, whose text is read as Latin-1.
        host_.ui().showMessage(QString::fromLatin1(kBandNotAddedMessage), MessageKind::Warning);
    }
}

void EdgeBandPicker::chooseCatalogueRow()
{
    if (const EdgeBandType* entry = choice_.entry(currentCataloguePosition()))
        choose(entry->code());
}

// Uses the same numbering as the recommended model: row k is recommended_[k-1], so row 0 or no
// current cell chooses nothing.
void EdgeBandPicker::chooseRecommendedRow()
{
    const QModelIndex current = recommendedGrid_->currentIndex();
    const int k = current.isValid() ? current.row() : 0;
    if (k >= 1 && k <= static_cast<int>(recommended_.size()))
        choose(recommended_[static_cast<std::size_t>(k - 1)].band.code());
}

// Reads all four filter fields, where a blank thickness or width means 0. For example, thickness
// "0.45" with a blank width gives a filter of 0.45 and 0. The code and label filters are
// upper-cased before they are compared.
void EdgeBandPicker::applyFilter()
{
    EdgeBandFilter filter;
    filter.code = toStored(upperCased(codeFilterField_->text()));
    filter.label = toStored(upperCased(labelFilterField_->text()));
    // A thickness or width that is no number is refused; the filter in force stays.
    const std::string thickness = toStored(thicknessFilterField_->text());
    const std::string width = toStored(widthFilterField_->text());
    const std::optional<double> typedThickness =
        isBlankTyped(thickness) ? 0.0 : typedDecimalNumber(thickness, 0, std::numeric_limits<double>::max());
    const std::optional<std::int64_t> typedWidth =
        isBlankTyped(width) ? 0 : typedWholeNumber(width, 0, std::numeric_limits<std::int32_t>::max());
    if (!typedThickness || !typedWidth) {
        host_.ui().beep();
        // When both are wrong the thickness field is refused, since it is checked first.
        QLineEdit* refused = typedThickness ? widthFilterField_ : thicknessFilterField_;
        refused->setFocus();
        refused->selectAll();
        return;
    }
    filter.thickness = *typedThickness;
    // The width was read within the int32 range, so this cast keeps its value.
    filter.width = static_cast<std::int32_t>(*typedWidth);
    // The look follows filter.active() before the list is reassigned, and it is reset below if the
    // catalogue had to fall back.
    setFilterLook({filterLabel_, codeFilterField_, labelFilterField_}, filter.active());
    if (!choice_.assign(host_.edgeBandCatalogue(), filter)) {
        // The choice fell back to the whole catalogue: the fields say so.
        tripleBeep(host_.ui());
        for (QLineEdit* e : {codeFilterField_, labelFilterField_, thicknessFilterField_, widthFilterField_})
            e->clear();
        setFilterLook({filterLabel_, codeFilterField_, labelFilterField_}, false);
    }
    catalogueModel_->reset();
}

// Sorting reorders the displayed choice in place, and the model is reset because its rows have
// moved.
void EdgeBandPicker::sortBy(EdgeBandSort order)
{
    choice_.sort(order);
    catalogueModel_->reset();
}

// Called from eventFilter before the field inserts the key, so the search uses the current text
// with the typed character added at the end. For example, "AB" in the code field with "C" typed
// searches for "ABC". A result of 0 or less moves to row 0, and the current column is kept.
void EdgeBandPicker::searchKeyPress(QLineEdit* field, const QString& typed)
{
    const std::string text = toStored(upperCased(field->text() + typed));
    const int found = field == codeSearchField_ ? choice_.searchCode(text) : choice_.searchLabel(text);
    const int column = std::max(0, catalogueGrid_->currentIndex().column());
    catalogueGrid_->setCurrentIndex(catalogueModel_->index(found > 0 ? found : 0, column));
}

// Drags the current catalogue row's code as a copy; the empty row or no current cell gives no MIME
// data and no drag.
void EdgeBandPicker::startDrag()
{
    const QModelIndex current = catalogueGrid_->currentIndex();
    QMimeData* mime = catalogueModel_->mimeData({current});
    if (mime == nullptr)
        return;
    auto* drag = new QDrag(catalogueGrid_);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
}

// The viewport's mouse events drive drags, while the grid and the fields get Enter and the search
// keys.
bool EdgeBandPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == catalogueGrid_->viewport()) {
        // A drag starts after 2 pixels, closer than the desktop's usual distance.
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Only a left press arms a drag, and pressPos_ is kept in viewport coordinates.
            pressed_ = mouse->button() == Qt::LeftButton;
            pressPos_ = mouse->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            pressed_ = false;
        } else if (event->type() == QEvent::MouseMove && pressed_) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if ((mouse->buttons() & Qt::LeftButton) != 0 &&
                (mouse->position().toPoint() - pressPos_).manhattanLength() >= 2) {
                // The drag is disarmed before it starts, because exec runs its own event loop
                // until the drop.
                pressed_ = false;
                startDrag();
                // Returning true keeps the view from also treating the move as a selection drag.
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (isEnterKey(keyEvent->key())) {
        // Enter in the grid or in either search field chooses the current catalogue row.
        if (watched == catalogueGrid_ || field == codeSearchField_ || field == labelSearchField_) {
            chooseCatalogueRow();
            return true;
        }
        if (field == codeFilterField_ || field == labelFilterField_ || field == thicknessFilterField_ ||
            field == widthFilterField_) {
            // Enter in any filter field clears both searches and applies all four filters
            // together.
            codeSearchField_->clear();
            labelSearchField_->clear();
            applyFilter();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    // A typed character (not a caret move or a modifier) searches with the text it will make.
    if ((field == codeSearchField_ || field == labelSearchField_) && !keyEvent->text().isEmpty() &&
        keyEvent->text().at(0).isPrint())
        searchKeyPress(field, keyEvent->text());
    // No key except Enter is swallowed here, so the fields still insert what is typed and the grid
    // still moves.
    return QWidget::eventFilter(watched, event);
}

} // namespace korvadel
