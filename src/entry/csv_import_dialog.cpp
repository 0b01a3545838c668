/*
 * Shows a preview of a CSV import and lets the operator correct the guesses before anything is
 * imported. The constructor guesses delimiter, encoding and header from the bytes, decodes them
 * into table_, guesses a column mapping, fills the preview and computes result_. After that, each
 * control change reruns part of the same chain. A delimiter or encoding change goes through
 * decode(), the header switch goes through a fresh mapping guess, and the unit and column boxes go
 * straight to rebuild(). filling_ is raised while code sets controls, so their change signals do
 * not feed back into options_.
 */
#include "entry/csv_import_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace korvadel {

namespace {

// Same order as the delimiter combo's items, so a combo index is an index into this table and
// back.
constexpr char kDelimiters[] = {',', ';', '\t'};
// Same order as the unit combo's items; the handler maps a combo index to a unit through this
// table.
constexpr CsvUnit kUnits[] = {CsvUnit::Millimetres, CsvUnit::Centimetres, CsvUnit::Metres, CsvUnit::Inches};

// Record fields, target captions and the problem report are all shown as UTF-8 text.
QString utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CsvImportDialog::CsvImportDialog(std::string bytes, std::map<std::string, RememberedCsvMapping> remembered,
                                 std::string defaultMaterialCode, CsvUnit startUnit, QWidget* parent)
    : QDialog(parent), bytes_(std::move(bytes)), remembered_(std::move(remembered)),
      defaultMaterial_(std::move(defaultMaterialCode)), options_(guessCsvImportOptions(bytes_))
{
    // The caller's startUnit replaces whatever unit the guess chose.
    options_.unit = startUnit;
    setObjectName(QStringLiteral("CsvImportDialog"));
    setWindowTitle(tr("Uvoz iz CSV"));
    resize(900, 600);

    delimiter_ = new QComboBox(this);
    delimiter_->setObjectName(QStringLiteral("Razdvajac"));
    delimiter_->addItems({tr("zarez ( , )"), tr("tacka-zarez ( ; )"), tr("tab")});
    encoding_ = new QComboBox(this);
    encoding_->setObjectName(QStringLiteral("Kodiranje"));
    encoding_->addItems({QStringLiteral("UTF-8"), QStringLiteral("Windows-1250")});
    unit_ = new QComboBox(this);
    unit_->setObjectName(QStringLiteral("Jedinica"));
    unit_->addItems({QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("m"), QStringLiteral("inc")});
    headerRow_ = new QCheckBox(tr("Prvi red je zaglavlje"), this);
    headerRow_->setObjectName(QStringLiteral("Zaglavlje"));

    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(tr("Razdvajac:"), this));
    choices->addWidget(delimiter_);
    choices->addWidget(new QLabel(tr("Kodiranje:"), this));
    choices->addWidget(encoding_);
    choices->addWidget(new QLabel(tr("Jedinica duzina:"), this));
    choices->addWidget(unit_);
    choices->addWidget(headerRow_);
    choices->addStretch();

    preview_ = new QTableWidget(this);
    preview_->setObjectName(QStringLiteral("Pregled"));
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("Rezime"));
    problems_ = new QPlainTextEdit(this);
    problems_->setObjectName(QStringLiteral("Greske"));
    problems_->setReadOnly(true);
    problems_->setMaximumHeight(140);

    auto* buttons = new QDialogButtonBox(this);
    importButton_ = buttons->addButton(tr("Uvezi"), QDialogButtonBox::AcceptRole);
    importButton_->setObjectName(QStringLiteral("Uvezi"));
    QPushButton* cancel = buttons->addButton(tr("Odustani"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Odustani"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(preview_, 1);
    layout->addWidget(summary_);
    layout->addWidget(problems_);
    layout->addWidget(buttons);

    // The first decode uses the guessed delimiter and encoding; guessMapping needs table_ to be
    // filled first.
    table_ = decodeCsv(bytes_, options_.delimiter, options_.encoding);
    guessMapping();
    filling_ = true;
    // The combo is set to the guessed delimiter's position in kDelimiters.
    delimiter_->setCurrentIndex(static_cast<int>(std::find(std::begin(kDelimiters), std::end(kDelimiters),
                                                           options_.delimiter) -
                                                 std::begin(kDelimiters)));
    encoding_->setCurrentIndex(options_.encoding == TextEncoding::Utf8 ? 0 : 1);
    filling_ = false;
    // fillPreview sets the header box and unit combo and pads the mapping to the column count;
    // rebuild then computes result_ from that mapping.
    fillPreview();
    rebuild();

    // These handlers are connected only after the first fill, so setting the guesses above reaches
    // none of them. Later, filling_ stops the updates that fillPreview makes from rerunning them.
    connect(delimiter_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_ || index < 0)
            return;
        options_.delimiter = kDelimiters[index];
        decode();
    });
    connect(encoding_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_ || index < 0)
            return;
        options_.encoding = index == 0 ? TextEncoding::Utf8 : TextEncoding::Windows1250;
        decode();
    });
    connect(unit_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_ || index < 0)
            return;
        options_.unit = kUnits[index];
        // Marks the unit as chosen by hand, so a remembered mapping found later no longer replaces
        // it.
        unitByHand_ = true;
        rebuild();
    });
    // Switching the header row guesses the mapping again from the first record and then restores
    // the hand-mapped columns. The remembered mappings are not consulted here, unlike in
    // guessMapping.
    connect(headerRow_, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_)
            return;
        options_.headerRow = on;
        const std::vector<CsvTarget> before = options_.mapping;
        options_.mapping = table_.records.empty() ? std::vector<CsvTarget>{}
                                            : guessCsvMapping(table_.records.front().fields, on);
        keepHandChoices(before);
        fillPreview();
        rebuild();
    });
}

// Returns the first record's fields as decoded, but only while that record is treated as the
// header.
std::vector<std::string> CsvImportDialog::header() const
{
    if (!options_.headerRow || table_.records.empty())
        return {};
    return table_.records.front().fields;
}

// Row 0 of the preview holds the mapping combo boxes; a column without a box gives null.
QComboBox* CsvImportDialog::columnBox(int column) const
{
    return qobject_cast<QComboBox*>(preview_->cellWidget(0, column));
}

// A new delimiter or encoding can change every field. The header guess is therefore redone from
// the new first record, and the mapping is guessed again, which can also change the unit through a
// remembered mapping.
void CsvImportDialog::decode()
{
    table_ = decodeCsv(bytes_, options_.delimiter, options_.encoding);
    options_.headerRow = !table_.records.empty() && looksLikeHeader(table_.records.front().fields);
    guessMapping();
    fillPreview();
    rebuild();
}

// A remembered mapping replaces the whole header or positional guess when the header's key matches
// one. The remembered unit comes with it unless the operator already picked a unit.
// keepHandChoices runs last, so hand-mapped columns win over both.
void CsvImportDialog::guessMapping()
{
    const std::vector<CsvTarget> before = options_.mapping;
    // With no records the mapping is emptied, but the hand-mapped columns are put back from
    // before.
    if (table_.records.empty()) {
        options_.mapping.clear();
        keepHandChoices(before);
        return;
    }
    options_.mapping = guessCsvMapping(table_.records.front().fields, options_.headerRow);
    if (options_.headerRow)
        if (const auto it = remembered_.find(csvHeaderKey(table_.records.front().fields)); it != remembered_.end()) {
            options_.mapping = it->second.mapping;
            if (!unitByHand_)
                options_.unit = it->second.unit;
        }
    keepHandChoices(before);
}

// Copies back from before only the columns flagged in mappedByHand_, and pads the mapping with
// Ignore when the new guess is shorter. For example, with column 4 mapped by hand and a new guess
// of 3 columns, the mapping grows to 5: column 3 becomes Ignore and column 4 takes its earlier
// target.
void CsvImportDialog::keepHandChoices(const std::vector<CsvTarget>& before)
{
    for (std::size_t c = 0; c < mappedByHand_.size() && c < before.size(); ++c) {
        if (!mappedByHand_[c])
            continue;
        if (options_.mapping.size() <= c)
            options_.mapping.resize(c + 1, CsvTarget::Ignore);
        options_.mapping[c] = before[c];
    }
}

// Rebuilds the whole preview from options_ and the first kPreviewRows records. Row 0 holds one
// mapping combo per column and the rows below hold the fields, with each record's line number as
// its row label.
void CsvImportDialog::fillPreview()
{
    filling_ = true;
    headerRow_->setChecked(options_.headerRow);
    unit_->setCurrentIndex(static_cast<int>(options_.unit));
    // The column count is the larger of the mapping's length and the widest shown record, capped
    // at kMaxCsvFields. The mapping is then cut or padded with Ignore to exactly that many
    // entries, so every box has an entry. For example, a mapping of 3 with records of up to 5
    // fields gives 5 columns, and the last two are Ignore.
    std::size_t columns = options_.mapping.size();
    const std::size_t shown = std::min<std::size_t>(table_.records.size(), kPreviewRows);
    for (std::size_t r = 0; r < shown; ++r)
        columns = std::max(columns, table_.records[r].fields.size());
    // No record has more columns (a mapping remembered or typed for more names none of them).
    columns = std::min(columns, kMaxCsvFields);
    options_.mapping.resize(columns, CsvTarget::Ignore);

    preview_->clear();
    preview_->setColumnCount(static_cast<int>(columns));
    preview_->setRowCount(static_cast<int>(shown) + 1);
    QStringList rowNames{tr("Kolona")};
    for (std::size_t r = 0; r < shown; ++r)
        rowNames << QString::number(table_.records[r].line);
    preview_->setVerticalHeaderLabels(rowNames);
    for (std::size_t c = 0; c < columns; ++c) {
        auto* box = new QComboBox(preview_);
        box->setObjectName(QStringLiteral("Kolona%1").arg(c + 1));
        // Each box lists every target in enum order with its number as item data, so a box's index
        // is the CsvTarget value.
        for (int t = 0; t < kCsvTargetCount; ++t)
            box->addItem(utf8(csvTargetCaption(static_cast<CsvTarget>(t))), t);
        box->setCurrentIndex(static_cast<int>(options_.mapping[c]));
        const int column = static_cast<int>(c);
        // A change made by hand updates only this column's target and flags the column as chosen
        // by hand. It then recomputes the result without redrawing the preview.
        connect(box, &QComboBox::currentIndexChanged, this, [this, column](int index) {
            if (filling_ || index < 0)
                return;
            options_.mapping[static_cast<std::size_t>(column)] = static_cast<CsvTarget>(index);
            if (mappedByHand_.size() <= static_cast<std::size_t>(column))
                mappedByHand_.resize(static_cast<std::size_t>(column) + 1, false);
            mappedByHand_[static_cast<std::size_t>(column)] = true;
            rebuild();
        });
        preview_->setCellWidget(0, column, box);
        for (std::size_t r = 0; r < shown; ++r) {
            const std::vector<std::string>& fields = table_.records[r].fields;
            auto* item = new QTableWidgetItem(c < fields.size() ? utf8(fields[c]) : QString());
            // The first shown record is drawn in bold when it is the header row.
            if (r == 0 && options_.headerRow) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            preview_->setItem(static_cast<int>(r) + 1, column, item);
        }
    }
    preview_->resizeColumnsToContents();
    filling_ = false;
}

// Recomputes result_ from the current table, options and default material. A mapping problem
// replaces the counts in the summary, empties the report and disables import. Otherwise import is
// enabled only when at least one element would be imported. For example, 10 rows read, 8 elements
// and 2 bad rows show "Redova: 10, za uvoz: 8, ne moze da se ucita: 2".
void CsvImportDialog::rebuild()
{
    result_ = buildCsvImport(table_, options_, defaultMaterial_);
    if (!result_.mappingProblem.empty()) {
        summary_->setText(utf8(result_.mappingProblem));
        problems_->clear();
        importButton_->setEnabled(false);
        return;
    }
    summary_->setText(tr("Redova: %1, za uvoz: %2, ne moze da se ucita: %3")
                          .arg(result_.rowsRead)
                          .arg(result_.job.elements.size())
                          .arg(result_.bad.size()));
    problems_->setPlainText(utf8(csvImportReport(result_)));
    importButton_->setEnabled(!result_.job.elements.empty());
}

} // namespace korvadel
