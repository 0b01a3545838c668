/*
 * Builds a tabbed settings dialog from the field table: each page gets one row per field of that
 * page, with an editor chosen by the field's kind, and the Appearance page also holds the language
 * choice. The dialog works on copies: original_ keeps the settings it opened with, and accept
 * applies only the editors whose value differs from the original onto a fresh copy. The first
 * refused value stops the pass; the dialog then beeps, shows that field's page, focuses the field
 * and names it in the red problem label. Only a fully accepted pass replaces result_, and the
 * language is read and set apart from the settings.
 */
#include "shell/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/colours.h"
#include "platform/ui_services.h"
#include "util/codec.h"

namespace korvadel {

namespace {

// This order is the order of the tabs; the titles are only marked for translation here and are
// translated when each tab is added.
constexpr std::array<std::pair<SettingsPage, const char*>, 6> kPages = {{
    {SettingsPage::Entry, QT_TRANSLATE_NOOP("SettingsDialog", "Unos")},
    {SettingsPage::Boards, QT_TRANSLATE_NOOP("SettingsDialog", "Ploce")},
    {SettingsPage::Money, QT_TRANSLATE_NOOP("SettingsDialog", "Novac")},
    {SettingsPage::Printing, QT_TRANSLATE_NOOP("SettingsDialog", "Stampa")},
    {SettingsPage::Colours, QT_TRANSLATE_NOOP("SettingsDialog", "Boje")},
    {SettingsPage::Appearance, QT_TRANSLATE_NOOP("SettingsDialog", "Izgled")},
}};

QString qs(std::string_view text)
{
    // The explicit size is passed, so the view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A label of the field table, in the windows' language.
QString fieldText(std::string_view label)
{
    // The copy into a std::string supplies the null-terminated text that translate needs, looked
    // up under the "SettingsFields" context.
    return QCoreApplication::translate("SettingsFields", std::string(label).c_str());
}

QString shownText(const SettingsBlock& settings, const SettingField& field)
{
    return QString::fromStdString(formatSetting(settings, field));
}

void showSwatch(QLineEdit* edit, const QPalette& palette)
{
    // Text that parses as a colour paints the field with it, in white text on a dark colour
    // (lightness below 128) and black otherwise; text that does not parse gets the given palette
    // back.
    const std::optional<std::uint32_t> value = parseColour(edit->text().toStdString());
    QPalette p = edit->palette();
    if (value) {
        const QColor c = colourFromSetting(*value, palette);
        p.setColor(QPalette::Base, c);
        p.setColor(QPalette::Text, c.lightness() < 128 ? Qt::white : Qt::black);
    } else {
        p = palette;
    }
    edit->setPalette(p);
}

} // namespace

SettingsDialog::SettingsDialog(UiServices& ui, const SettingsBlock& settings, QWidget* parent)
    : QDialog(parent), ui_(ui), original_(settings), result_(settings)
{
    setObjectName(QStringLiteral("Podesavanja"));
    setWindowTitle(tr("Podesavanja"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PodesavanjaPages"));
    layout->addWidget(pages_);

    for (const auto& [page, title] : kPages) {
        auto* tab = new QWidget(pages_);
        auto* form = new QFormLayout(tab);
        for (const SettingField& field : settingFields()) {
            if (field.page != page)
                continue;
            QWidget* editor = createEditor(field);
            // The tab is kept with each editor so that refuse can bring its page forward.
            editors_.push_back({&field, editor, tab});
            // A flag's check box carries its own label, so its row has none on the left.
            if (field.kind == SettingKind::Flag)
                form->addRow(editor);
            else
                form->addRow(fieldText(field.label) + QStringLiteral(":"), editor);
        }
        if (page == SettingsPage::Appearance) {
            language_ = new QComboBox(tab);
            language_->setObjectName(QStringLiteral("language"));
            // The first item stores an empty code and stands for the system's language;
            // setLanguage selects it for no language.
            language_->addItem(tr("Po jeziku sistema"), QString());
            language_->addItem(tr("Izvorni tekstovi (bez nasih slova)"), languageCode(Language::Source));
            language_->addItem(QStringLiteral("English"), languageCode(Language::English));
            language_->addItem(QStringLiteral("Srpski (latinica, sa na\u0161im slovima)"), languageCode(Language::Serbian));
            form->addRow(tr("Jezik:"), language_);
            form->addRow(new QLabel(tr("Novi jezik vazi od sledeceg pokretanja programa."), tab));
        }
        if (page == SettingsPage::Printing)
            form->addRow(new QLabel(tr("Tekstovi zaglavlja se cuvaju sifrovani kljucem."), tab));
        pages_->addTab(tab, QCoreApplication::translate("SettingsDialog", title));
    }

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("PodesavanjaProblem"));
    problem_->setStyleSheet(QStringLiteral("color: #a00000"));
    layout->addWidget(problem_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Odustani"));
    connect(buttons, &QDialogButtonBox::accepted, this, &SettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SettingsDialog::reject);
    layout->addWidget(buttons);
}

void SettingsDialog::setLanguage(std::optional<Language> language)
{
    const int index = language_->findData(language ? languageCode(*language) : QString());
    // A code that is not in the list gives -1, which max turns into index 0, the system language.
    language_->setCurrentIndex(std::max(index, 0));
}

std::optional<Language> SettingsDialog::language() const
{
    return languageFromCode(language_->currentData().toString());
}

QWidget* SettingsDialog::createEditor(const SettingField& field)
{
    const QString name = qs(field.name);
    QWidget* editor = nullptr;
    switch (field.kind) {
    case SettingKind::Flag: {
        auto* box = new QCheckBox(fieldText(field.label), this);
        // Any nonzero stored value shows the box as checked.
        box->setChecked(storedNumber(original_, field) != 0);
        editor = box;
        break;
    }
    case SettingKind::Choice: {
        auto* combo = new QComboBox(this);
        for (const SettingChoice& c : field.choices)
            combo->addItem(fieldText(c.label), QVariant::fromValue<qlonglong>(c.value));
        const std::int64_t current = shownNumber(original_, field);
        int index = combo->findData(QVariant::fromValue<qlonglong>(current));
        if (index < 0) {
            // A stored value the program reads as some default: offered as it is, so that OK
            // without a choice leaves it.
            combo->addItem(QString::number(current), QVariant::fromValue<qlonglong>(current));
            index = combo->count() - 1;
        }
        combo->setCurrentIndex(index);
        editor = combo;
        break;
    }
    case SettingKind::Number: {
        auto* spin = new QSpinBox(this);
        // For a negated field the range is mirrored: a minimum of 0 and a maximum of 20 become -20
        // to 0.
        const std::int64_t low = field.shownNegated ? -field.maximum : field.minimum;
        const std::int64_t high = field.shownNegated ? -field.minimum : field.maximum;
        const std::int64_t current = shownNumber(original_, field);
        // The range is widened to include the current value, since QSpinBox would otherwise clamp
        // a stored value that lies out of range.
        spin->setRange(static_cast<int>(std::min(low, current)), static_cast<int>(std::max(high, current)));
        spin->setValue(static_cast<int>(current));
        editor = spin;
        break;
    }
    case SettingKind::Colour: {
        auto* row = new QWidget(this);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        auto* edit = new QLineEdit(shownText(original_, field), row);
        // The line edit carries the field's name so that chooseColour, editorNumber and refuse can
        // find it with findChild; the row itself is returned unnamed.
        edit->setObjectName(name);
        edit->setToolTip(tr("#RRGGBB ili system:N"));
        showSwatch(edit, palette());
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { showSwatch(edit, palette()); });
        auto* pick = new QPushButton(tr("Izbor..."), row);
        pick->setObjectName(name + QStringLiteral("Button"));
        connect(pick, &QPushButton::clicked, this, [this, &field] { chooseColour(field); });
        h->addWidget(edit, 1);
        h->addWidget(pick);
        // The line edit is the field's control; the row only holds it with its button.
        return row;
    }
    case SettingKind::Decimal: {
        // Typed like every decimal of the program ("," or "."), checked on OK.
        auto* edit = new QLineEdit(shownText(original_, field), this);
        // The tooltip gives the allowed range, as in "0 do 100".
        edit->setToolTip(tr("%1 do %2").arg(field.minimum).arg(field.maximum));
        editor = edit;
        break;
    }
    case SettingKind::Text: {
        // A longer stored text is shown whole; only a changed one must fit.
        const QString current = shownText(original_, field);
        auto* edit = new QLineEdit(this);
        // For example, a maximum of 30 with a stored text of 34 characters gives a limit of 34.
        edit->setMaxLength(std::max(static_cast<int>(field.maximum), static_cast<int>(current.size())));
        edit->setText(current);
        editor = edit;
        break;
    }
    }
    editor->setObjectName(name);
    return editor;
}

void SettingsDialog::chooseColour(const SettingField& field)
{
    auto* edit = findChild<QLineEdit*>(qs(field.name));
    const std::optional<std::uint32_t> current = parseColour(edit->text().toStdString());
    // Text that does not parse falls back to the stored number as the starting colour of the
    // picker.
    const std::optional<QColor> chosen =
        ui_.chooseColour(colourFromSetting(current.value_or(storedNumber(original_, field)), palette()));
    // A cancelled choice leaves the text as it was.
    if (chosen)
        edit->setText(QString::fromStdString(formatColour(settingFromColour(*chosen))));
}

std::optional<std::int64_t> SettingsDialog::editorNumber(const Editor& editor) const
{
    const SettingField& field = *editor.field;
    // Comparisons are made with the shown number, which is the same one the editors were filled
    // from.
    const std::int64_t original = shownNumber(original_, field);
    switch (field.kind) {
    case SettingKind::Flag: {
        const bool checked = qobject_cast<QCheckBox*>(editor.widget)->isChecked();
        // An odd stored "on" value stays as it is while the box stays checked.
        if (checked == (original != 0))
            return original;
        return checked ? 1 : 0;
    }
    case SettingKind::Choice:
        // The current item's data is returned, including an unknown stored value that was added as
        // its own item.
        return qobject_cast<QComboBox*>(editor.widget)->currentData().toLongLong();
    case SettingKind::Number:
        return qobject_cast<QSpinBox*>(editor.widget)->value();
    case SettingKind::Colour: {
        const QString text = editor.widget->findChild<QLineEdit*>(qs(field.name))->text().trimmed();
        // Unchanged text keeps the original number, even when that text would not parse.
        if (text == shownText(original_, field))
            return original;
        const std::optional<std::uint32_t> value = parseColour(text.toStdString());
        // Text that does not parse gives no value, which applyEditor then refuses.
        if (!value)
            return std::nullopt;
        return *value;
    }
    case SettingKind::Decimal:
    case SettingKind::Text:
        // Decimal and text fields have no number here; applyEditor handles them through their
        // text.
        break;
    }
    return std::nullopt;
}

bool SettingsDialog::applyEditor(const Editor& editor, SettingsBlock& target)
{
    const SettingField& field = *editor.field;
    if (field.isText() || field.kind == SettingKind::Decimal) {
        const QString text = qobject_cast<QLineEdit*>(editor.widget)->text();
        // Unchanged text is skipped, so a stored value that the setter would refuse still passes
        // OK.
        if (text == shownText(original_, field))
            return true;
        // A true result from the setter is a refusal of the text.
        if (setSettingFromText(target, field, text.toStdString())) {
            refuse(editor);
            return false;
        }
        return true;
    }
    const std::optional<std::int64_t> value = editorNumber(editor);
    // An unchanged number is not written back.
    if (value && *value == shownNumber(original_, field))
        return true;
    // Both a missing value and a refusal from setShownNumber stop the OK.
    if (!value || setShownNumber(target, field, *value)) {
        refuse(editor);
        return false;
    }
    return true;
}

void SettingsDialog::accept()
{
    // Each OK attempt starts again from the original, so a refused attempt leaves nothing
    // half-applied, and result_ keeps its old value.
    SettingsBlock changed = original_;
    // The key first: a new key scrambles the stored texts anew, then changed texts use it.
    for (const bool keyPass : {true, false})
        for (const Editor& editor : editors_)
            if ((editor.field->storage == SettingStorage::KeyText) == keyPass && !applyEditor(editor, changed))
                return;
    // result_ is replaced only after every editor has been accepted in both passes.
    result_ = changed;
    // A problem left from an earlier refused attempt is cleared before the dialog closes.
    problem_->clear();
    QDialog::accept();
}

void SettingsDialog::refuse(const Editor& editor)
{
    ui_.beep();
    pages_->setCurrentWidget(editor.page);
    QWidget* focus = editor.widget;
    // A colour row is focused on the line edit inside it; every other editor is focused as it is.
    if (auto* edit = editor.widget->findChild<QLineEdit*>(qs(editor.field->name)))
        focus = edit;
    focus->setFocus();
    problem_->setText(tr("Polje \"") + fieldText(editor.field->label) +
                      tr("\" ne moze da primi ovu vrednost."));
}

} // namespace korvadel
