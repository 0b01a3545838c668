#include "entry/entry_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "entry/element_preview.h"
#include "model/commands/band_list_commands.h"
#include "model/lists/entry_rules.h"
#include "model/settings/settings_block.h"
#include "model/lists/side_lists.h"
#include "model/settings/user_interface_block.h"
#include "platform/colours.h"
#include "platform/hints.h"
#include "platform/ui_services.h"
#include "util/numeric.h"
#include "util/paths.h"
#include "widgets/job_window_host.h"
#include "widgets/widget_helpers.h"

namespace korvadel {

// Building the two pages: the entry fields, toggles and band list, and the information grid.

namespace {

constexpr int kInfoRows = AddInfoRecord::kFieldCount + 1; // the empty row, then fields 1..20

QLineEdit* lineEdit(const char* name, int maxLength, const QString& hint, QWidget* parent)
{
    auto* e = named(new QLineEdit(parent), name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (!hint.isEmpty())
        setHint(e, hint);
    return e;
}

QToolButton* toggle(const char* name, const QString& caption, const QString& hint, QWidget* parent)
{
    auto* b = named(new QToolButton(parent), name);
    b->setText(caption);
    b->setCheckable(true);
    // Reached with Tab, not taken by a click from the field being typed in.
    b->setFocusPolicy(Qt::TabFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A toggle that is down must look down in every style.
    b->setStyleSheet(QStringLiteral(
        "QToolButton { padding: 3px; border: 1px solid #9a9a9a; border-radius: 2px; "
        "background: #ececec; } QToolButton:checked { background: #b4bccc; "
        "border: 1px solid #404858; font-weight: bold; } QToolButton:focus { border: 2px solid #2050c0; }"));
    setHint(b, hint);
    return b;
}

// Field editors of the information grid keep at most 50 characters, with a beep for the rest.
class InfoDelegate final : public QStyledItemDelegate {
  public:
    InfoDelegate(UiServices& ui, QObject* filter, QObject* parent)
        : QStyledItemDelegate(parent), ui_(ui), filter_(filter)
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->installEventFilter(filter_);
            QObject::connect(line, &QLineEdit::textEdited, line, [this, line](const QString& text) {
                if (text.size() > static_cast<int>(AddInfoRecord::kFieldCapacity)) {
                    line->setText(text.left(static_cast<int>(AddInfoRecord::kFieldCapacity)));
                    ui_.beep();
                }
            });
        }
        return editor;
    }

  private:
    UiServices& ui_;
    QObject* filter_;
};

} // namespace

void EntryDialog::buildBasicPage(QWidget* page)
{
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 4, 4, 4);
    auto* left = new QWidget(page);
    auto* grid = new QGridLayout(left);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);

    edit1_ = lineEdit("Edit1", 6, QStringLiteral("Polje za unos duzine elementa"), left);
    edit5_ = lineEdit("Edit5", 6, QStringLiteral("Polje za unos sirine elementa"), left);
    // Band ids go up to 255.
    edit2_ = lineEdit("Edit2", 3, QStringLiteral("Gornje kantovanje duzine"), left);
    edit3_ = lineEdit("Edit3", 3, QStringLiteral("Donje kantovanje duzine"), left);
    edit4_ = lineEdit("Edit4", 3, QStringLiteral("Levo kantovanje sirine"), left);
    edit6_ = lineEdit("Edit6", 3, QStringLiteral("Desno kantovanje sirine"), left);
    edit7_ = lineEdit("Edit7", 6, QStringLiteral("Polje za unos broja komada"), left);
    edit8_ = lineEdit("Edit8", 25, QStringLiteral("Polje za unos oznake elementa"), left);
    edit9_ = lineEdit("Edit9", 0, QString(), left);
    edit9_->setFocusPolicy(Qt::NoFocus);
    edit9_->setReadOnly(true);
    edit9_->setFixedWidth(26);
    edit9_->hide();
    for (QLineEdit* e : {edit2_, edit3_, edit4_, edit6_})
        e->setFixedWidth(std::max(36, e->fontMetrics().horizontalAdvance(QStringLiteral("2555")) + 10));
    checkBox1_ = named(new QCheckBox(QStringLiteral("TEXTURA"), left), "CheckBox1");
    setHint(checkBox1_, QStringLiteral("Da li element prati teksturu (ne sme da se rotira) ?"));

    bandCaption_ = boldLabel(QStringLiteral("KANTOVANJE"), left);
    bandCaption_->setObjectName(QStringLiteral("Label5"));
    grid->addWidget(boldLabel(QStringLiteral("DIM"), left), 0, 1);
    grid->addWidget(bandCaption_, 0, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Duzina:"), left), 1, 0);
    grid->addWidget(edit1_, 1, 1);
    grid->addWidget(edit2_, 1, 2);
    grid->addWidget(edit3_, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Sirina:"), left), 2, 0);
    grid->addWidget(edit5_, 2, 1);
    grid->addWidget(edit4_, 2, 2);
    grid->addWidget(edit6_, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Komada:"), left), 3, 0);
    grid->addWidget(edit7_, 3, 1);
    grid->addWidget(checkBox1_, 3, 2, 1, 2);
    labelCaption_ = new QLabel(QStringLiteral("Oznaka:"), left);
    labelCaption_->setObjectName(QStringLiteral("Label4"));
    grid->addWidget(labelCaption_, 4, 0);
    grid->addWidget(edit8_, 4, 1, 1, 2);
    grid->addWidget(edit9_, 4, 3);

    speedButton1_ = toggle("SpeedButton1", QStringLiteral("KANTOVANJE"),
                           QStringLiteral("Ukljucivanje / Iskljucivanje kantovanja"), left);
    speedButton3_ = toggle("SpeedButton3", QStringLiteral("OZNAKE ELEM."),
                           QStringLiteral("Ukljucivanje / Iskljucivanje unosa oznaka elemenata"), left);
    speedButton2_ = toggle("SpeedButton2", QStringLiteral("TEKSTURA"),
                           QStringLiteral("Ukljucivanje / Iskljucivanje pracenja teksture"), left);
    speedButton4_ = toggle("SpeedButton4", QStringLiteral("CRTANJE SLIKE"),
                           QStringLiteral("Ukljucivanje / Iskljucivanje crtanja slicice elementa koji se unosi"), left);
    speedButton4_->setChecked(true);
    grid->addWidget(speedButton1_, 5, 0, 1, 2);
    grid->addWidget(speedButton3_, 5, 2, 1, 2);
    grid->addWidget(speedButton2_, 6, 0, 1, 2);
    grid->addWidget(speedButton4_, 6, 2, 1, 2);

    radioButton1_ = named(new QRadioButton(QStringLiteral("UNOS 1"), left), "RadioButton1");
    radioButton2_ = named(new QRadioButton(QStringLiteral("UNOS 2"), left), "RadioButton2");
    for (QRadioButton* r : {radioButton1_, radioButton2_}) {
        setHint(r, QStringLiteral("Izbor redosleda unosa informacija"));
        r->setFocusPolicy(Qt::TabFocus);
    }
    bitBtn1_ = named(new QPushButton(QStringLiteral("OK    "), left), "BitBtn1");
    bitBtn1_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    bitBtn1_->setLayoutDirection(Qt::RightToLeft); // the glyph on the right
    bitBtn1_->setFocusPolicy(Qt::TabFocus);
    bitBtn1_->setAutoDefault(false);
    grid->addWidget(radioButton1_, 7, 0, 1, 2);
    grid->addWidget(radioButton2_, 7, 2, 1, 2);
    grid->addWidget(bitBtn1_, 8, 0, 1, 4);

    paintBox1_ = named(new ElementPreview([this] { return drawingOn(); }, left), "PaintBox1");
    setHint(paintBox1_, QStringLiteral("Mini prikaz elementa koji se unosi"));
    paintBox1_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(paintBox1_, 9, 0, 1, 4);
    grid->setRowStretch(9, 1);
    row->addWidget(left, 1);

    auto* right = new QWidget(page);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(boldLabel(QStringLiteral("IZABRANE KANT TRAKE"), right));
    listBox1_ = named(new QListWidget(right), "ListBox1");
    setHint(listBox1_, QStringLiteral("Spisak koriscenih vrsta kant traka u ovom poslu"));
    listBox1_->setContextMenuPolicy(Qt::CustomContextMenu);
    rightLayout->addWidget(listBox1_, 1);
    speedButton5_ = named(new QToolButton(right), "SpeedButton5");
    speedButton5_->setText(QStringLiteral("I Z B O R  K T"));
    setHint(speedButton5_, QStringLiteral("Pozivanje magacina kant traka"));
    speedButton5_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    speedButton5_->setFocusPolicy(Qt::TabFocus);
    speedButton5_->setCheckable(false);
    connect(speedButton5_, &QToolButton::clicked, this, [this] { toggleBandPicker(); });
    rightLayout->addWidget(speedButton5_);
    row->addWidget(right, 1);

    pm1_ = named(new QMenu(this), "PM1");
    QAction* save = pm1_->addAction(QStringLiteral("Zapamti kao podrazumevani spisak kant traka"));
    QAction* del = pm1_->addAction(QStringLiteral("Obrisi selektovanu kant traku sa spiska"));
    del->setShortcut(QKeySequence(Qt::Key_Delete));
    QAction* delAll = pm1_->addAction(QStringLiteral("Obrisi ceo spisak kant traka"));
    delAll->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    QAction* changeId = pm1_->addAction(QStringLiteral("Promeni ID selektovane trake (oprez sa ovom funkcijom!)"));
    connect(save, &QAction::triggered, this, [this] { saveDefaultBands(); });
    connect(del, &QAction::triggered, this, [this] { deleteSelectedBand(); });
    connect(delAll, &QAction::triggered, this, [this] { deleteAllBands(); });
    connect(changeId, &QAction::triggered, this, [this] { changeSelectedBandId(); });
    connect(listBox1_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm1_->popup(listBox1_->viewport()->mapToGlobal(at)); });

    // Signals and the key preview.
    connect(speedButton1_, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(speedButton2_, &QToolButton::clicked, this, [this] { textureAction(); });
    connect(speedButton4_, &QToolButton::clicked, this, [this] {
        textureAction();
        redraw();
    });
    connect(speedButton3_, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(radioButton1_, &QRadioButton::clicked, this, [this] { applyEntryOrder(1); });
    connect(radioButton2_, &QRadioButton::clicked, this, [this] { applyEntryOrder(2); });
    connect(bitBtn1_, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(checkBox1_, &QCheckBox::clicked, this, [this] { redraw(); });
    connect(paintBox1_, &ElementPreview::resized, this, [this] { redraw(); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{edit1_, edit2_, edit3_, edit4_, edit5_, edit6_, edit7_, edit8_, checkBox1_,
                                         listBox1_, listBox1_->viewport(), speedButton1_, speedButton2_, speedButton3_,
                                         speedButton4_, speedButton5_, radioButton1_, radioButton2_, bitBtn1_})
        w->installEventFilter(this);

    for (QLineEdit* e : {edit2_, edit3_, edit4_, edit6_})
        e->setAcceptDrops(true);
    // A row dragged from the band catalogue picker adds that band.
    listBox1_->setAcceptDrops(true);
    listBox1_->viewport()->setAcceptDrops(true);
}

void EntryDialog::buildInfoPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    sg1_ = named(new QTableWidget(kInfoRows, 2, page), "SG1");
    sg1_->setHorizontalHeaderLabels({QStringLiteral("RB"), QStringLiteral("DODATNE INFORMACIJE")});
    QFont bold = sg1_->horizontalHeader()->font();
    bold.setBold(true);
    sg1_->horizontalHeader()->setFont(bold);
    sg1_->verticalHeader()->hide();
    sg1_->verticalHeader()->setDefaultSectionSize(16);
    sg1_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sg1_->setColumnWidth(0, 23);
    sg1_->horizontalHeader()->setStretchLastSection(true);
    sg1_->setSelectionMode(QAbstractItemView::SingleSelection);
    sg1_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
    sg1_->setItemDelegate(new InfoDelegate(host_.ui(), this, sg1_));
    sg1_->installEventFilter(this);
    connect(sg1_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        const int limit = static_cast<int>(AddInfoRecord::kFieldCapacity);
        if (item->column() == 1 && item->text().size() > limit) {
            item->setText(item->text().left(limit));
            host_.ui().beep();
        }
    });
    QPalette p = sg1_->palette();
    p.setColor(QPalette::Highlight, colourFromSetting(host_.settings().selectedTextBackgroundColour(), palette()));
    p.setColor(QPalette::HighlightedText, colourFromSetting(host_.settings().selectedTextColour(), palette()));
    sg1_->setPalette(p);
    layout->addWidget(sg1_);
}

} // namespace korvadel
