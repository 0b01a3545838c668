/*
 * Lets the operator choose how labels are laid out: an A4 sheet holding a grid of labels, a roll
 * label printer, or a Zebra printer driven by ZPL. The controls are filled in from a given
 * print::LabelLayout. The radio buttons enable the groups: the sheet group only for the sheet, the
 * roll group for both roll and Zebra, and the Zebra group only for Zebra. Each of the three action
 * buttons reads the controls back through layout() and checks the result with
 * print::labelLayoutProblem. It then either shows the problem in red and leaves the dialog open,
 * or records the chosen output and accepts.
 */
#include "entry/label_layout_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace korvadel {

namespace {

QDoubleSpinBox* millimetres(QWidget* parent, const char* name, double value, double minimum = 0)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The range is set before the value because QDoubleSpinBox's default maximum is 99.99, so a
    // 297 mm value would otherwise be clamped. Values outside minimum to 500 are still clamped.
    box->setRange(minimum, 500);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(value);
    return box;
}

QSpinBox* count(QWidget* parent, const char* name, int value, int maximum)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The range comes first for the same reason, since QSpinBox's default maximum is 99. Counts
    // run from 1 to `maximum`.
    box->setRange(1, maximum);
    box->setValue(value);
    return box;
}

} // namespace

LabelLayoutDialog::LabelLayoutDialog(const print::LabelLayout& layout, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LabelLayoutDialog"));
    setWindowTitle(tr("Etikete"));

    sheet_ = new QRadioButton(tr("A4 list sa etiketama"), this);
    sheet_->setObjectName(QStringLiteral("List"));
    roll_ = new QRadioButton(tr("Stampac za etikete (rolna)"), this);
    roll_->setObjectName(QStringLiteral("Rolna"));
    zpl_ = new QRadioButton(QStringLiteral("Zebra (ZPL)"), this);
    zpl_->setObjectName(QStringLiteral("Zebra"));
    (layout.zpl ? zpl_ : layout.roll ? roll_ : sheet_)->setChecked(true);

    auto* sheetBox = new QGroupBox(tr("A4 list"), this);
    auto* sheetForm = new QFormLayout(sheetBox);
    columns_ = count(sheetBox, "Kolone", layout.columns, print::kMaxSheetColumns);
    rows_ = count(sheetBox, "Redovi", layout.rows, print::kMaxSheetRows);
    labelWidth_ = millimetres(sheetBox, "SirinaEtikete", layout.labelWidthMm, 20);
    labelHeight_ = millimetres(sheetBox, "VisinaEtikete", layout.labelHeightMm, 15);
    marginLeft_ = millimetres(sheetBox, "LevaMargina", layout.marginLeftMm);
    marginTop_ = millimetres(sheetBox, "GornjaMargina", layout.marginTopMm);
    gapX_ = millimetres(sheetBox, "RazmakKolona", layout.gapXMm);
    gapY_ = millimetres(sheetBox, "RazmakRedova", layout.gapYMm);
    sheetForm->addRow(tr("Kolona:"), columns_);
    sheetForm->addRow(tr("Redova:"), rows_);
    sheetForm->addRow(tr("Sirina etikete:"), labelWidth_);
    sheetForm->addRow(tr("Visina etikete:"), labelHeight_);
    sheetForm->addRow(tr("Leva margina:"), marginLeft_);
    sheetForm->addRow(tr("Gornja margina:"), marginTop_);
    sheetForm->addRow(tr("Razmak izmedju kolona:"), gapX_);
    sheetForm->addRow(tr("Razmak izmedju redova:"), gapY_);

    auto* rollBox = new QGroupBox(tr("Rolna"), this);
    auto* rollForm = new QFormLayout(rollBox);
    rollWidth_ = millimetres(rollBox, "SirinaRolne", layout.rollWidthMm, 20);
    rollHeight_ = millimetres(rollBox, "VisinaRolne", layout.rollHeightMm, 15);
    rollForm->addRow(tr("Sirina:"), rollWidth_);
    rollForm->addRow(tr("Visina:"), rollHeight_);

    // A Zebra label is a roll label too: the roll's size, plus what only that printer has.
    auto* zplBox = new QGroupBox(QStringLiteral("Zebra (ZPL)"), this);
    auto* zplForm = new QFormLayout(zplBox);
    dpi_ = new QComboBox(zplBox);
    dpi_->setObjectName(QStringLiteral("Rezolucija"));
    dpi_->addItem(QStringLiteral("203 dpi"), 203);
    dpi_->addItem(QStringLiteral("300 dpi"), 300);
    // Any stored resolution other than 300 is shown as 203 dpi.
    dpi_->setCurrentIndex(layout.dpi == 300 ? 1 : 0);
    darkness_ = new QSpinBox(zplBox);
    darkness_->setObjectName(QStringLiteral("Zatamnjenje"));
    darkness_->setRange(0, 30);
    darkness_->setValue(layout.darkness);
    zplForm->addRow(tr("Rezolucija:"), dpi_);
    zplForm->addRow(tr("Zatamnjenje:"), darkness_);

    // The three radio buttons share a parent and are mutually exclusive, so every switch toggles
    // sheet_ or zpl_. Connecting those two is therefore enough. The lambda is called once here to
    // set the starting state.
    const auto enable = [sheetBox, rollBox, zplBox, this] {
        sheetBox->setEnabled(sheet_->isChecked());
        rollBox->setEnabled(!sheet_->isChecked());
        zplBox->setEnabled(zpl_->isChecked());
    };
    connect(sheet_, &QRadioButton::toggled, this, enable);
    connect(zpl_, &QRadioButton::toggled, this, enable);
    enable();

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("Problem"));
    problem_->setStyleSheet(QStringLiteral("color: red"));

    auto* buttons = new QDialogButtonBox(this);
    // Captions are marked with QT_TRANSLATE_NOOP and translated at run time in the
    // LabelLayoutDialog context. The object name is the untranslated caption with its dots
    // removed, so "PDF..." becomes "PDF".
    const auto addButton = [&](const char* caption, Output output) {
        QPushButton* button = buttons->addButton(QCoreApplication::translate("LabelLayoutDialog", caption), QDialogButtonBox::ActionRole);
        button->setObjectName(QString::fromLatin1(caption).remove(QLatin1Char('.')));
        connect(button, &QPushButton::clicked, this, [this, output] { finish(output); });
    };
    addButton(QT_TRANSLATE_NOOP("LabelLayoutDialog", "Pregled"), Output::Preview);
    addButton(QT_TRANSLATE_NOOP("LabelLayoutDialog", "Stampanje"), Output::Print);
    addButton(QT_TRANSLATE_NOOP("LabelLayoutDialog", "PDF..."), Output::Pdf);
    QPushButton* cancel = buttons->addButton(tr("Odustani"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Odustani"));
    // Cancel has the reject role, so it closes the dialog without touching output_.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* main = new QVBoxLayout(this);
    main->addWidget(sheet_);
    main->addWidget(sheetBox);
    main->addWidget(roll_);
    main->addWidget(rollBox);
    main->addWidget(zpl_);
    main->addWidget(zplBox);
    main->addWidget(problem_);
    main->addWidget(buttons);
}

print::LabelLayout LabelLayoutDialog::layout() const
{
    print::LabelLayout layout;
    layout.zpl = zpl_->isChecked();
    // A Zebra layout is always a roll layout as well. Every field is read, including those of
    // disabled groups, so their values are kept in the result.
    layout.roll = roll_->isChecked() || layout.zpl;
    layout.dpi = dpi_->currentData().toInt();
    layout.darkness = darkness_->value();
    layout.columns = columns_->value();
    layout.rows = rows_->value();
    layout.labelWidthMm = labelWidth_->value();
    layout.labelHeightMm = labelHeight_->value();
    layout.marginLeftMm = marginLeft_->value();
    layout.marginTopMm = marginTop_->value();
    layout.gapXMm = gapX_->value();
    layout.gapYMm = gapY_->value();
    layout.rollWidthMm = rollWidth_->value();
    layout.rollHeightMm = rollHeight_->value();
    return layout;
}

void LabelLayoutDialog::finish(Output output)
{
    // If a problem is found, the dialog stays open with the message shown and output_ unchanged;
    // only a layout without a problem sets the output and accepts.
    const std::string problem = print::labelLayoutProblem(layout());
    if (!problem.empty()) {
        problem_->setText(QString::fromUtf8(problem.c_str()));
        return;
    }
    output_ = output;
    accept();
}

} // namespace korvadel
