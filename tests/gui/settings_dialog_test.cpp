// The settings dialog "Podesavanja": OK applies to every open window and writes Setup.Dat,
// Cancel changes nothing, a value a field cannot take keeps the dialog open.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <set>

#include "gui_fixture.h"
#include "jobwindow/element_grid_model.h"
#include "jobwindow/job_window.h"
#include "model/screens/job_settings.h"
#include "model/settings/settings_fields.h"
#include "platform/colours.h"
#include "shell/job_commands_ui.h"
#include "shell/settings_dialog.h"
#include "util/text_tools.h"

namespace korvadel::testing {
namespace {

// Settings with bytes no field names set to a pattern, to see that they survive.
SettingsBlock settingsWithUnknownBytes()
{
    // Starts from the workshop settings and then writes bytes that no named field covers, so the
    // tests below can tell whether saving keeps them.
    SettingsBlock s = workshopSettings();
    // Each byte from 5000 to 5399 gets i * 7 cut to a byte; byte 5000, for example, gets 35000 mod
    // 256 = 184.
    for (std::size_t i = 5000; i < 5400; ++i)
        s.bytes()[i] = static_cast<std::uint8_t>(i * 7);
    s.setBoardLength(2800);
    s.setBoardWidth(2070);
    s.setTrimSet(1, {10, 10, 10, 10});
    s.setTrimSet(2, {1, 1, 1, 1});
    // The usable size is the 2800 x 2070 board less trim set 1's 10 mm at each edge: 2800 - 20 =
    // 2780 and 2070 - 20 = 2050.
    s.setUsableBoardLength(2780);
    s.setUsableBoardWidth(2050);
    return s;
}

// Finds a dialog child by object name; a missing one records a non-fatal failure that names it,
// and the pointer is returned as found.
template <typename W> W* field(QWidget* dialog, const char* name)
{
    W* w = dialog->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Chooses the entry whose item data equals `value` as a qlonglong; when no entry matches, findData
// gives -1 and the combo is left with no selection.
void selectValue(QWidget* dialog, const char* name, int value)
{
    auto* combo = field<QComboBox>(dialog, name);
    combo->setCurrentIndex(combo->findData(QVariant::fromValue<qlonglong>(value)));
}

// An unreadable file records a failure, and readAll then yields an empty array.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Each test gets a fresh program folder whose Setup.Dat is written before the main window starts,
// so the window reads the patterned settings.
class SettingsDialogTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        folder.writeSettings(settingsWithUnknownBytes());
        main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
    }

    // Opens the dialog from the "Datoteka" menu and lets `act` work on it while it runs.
    void runDialog(const std::function<void(SettingsDialog*)>& act)
    {
        QAction* open = main->findChild<QAction*>(QStringLiteral("Podesavanja1"));
        ASSERT_NE(open, nullptr);
        bool ran = false;
        // The zero-delay timer is queued before the action is triggered; it fires inside the
        // dialog's modal loop, so the active modal widget is the dialog, and `ran` shows the
        // callback really ran.
        QTimer::singleShot(0, main.get(), [&] {
            auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ran = true;
            act(dialog);
            // A dialog still open after `act` would keep trigger() from returning, so it is closed
            // here.
            if (dialog->isVisible())
                dialog->reject(); // never leave the test hanging in the dialog
        });
        open->trigger();
        EXPECT_TRUE(ran);
    }

    QString settingsFile() const { return folder.file(QStringLiteral("Setup.Dat")); }

    FakeUiServices ui;
    ProgramFolder folder;
    std::unique_ptr<MainWindow> main;
};

TEST_F(SettingsDialogTest, OkAppliesToOpenJobWindowsAtOnceAndWritesSetupDat)
{
    JobWindow* w = main->commands().newJob();
    w->job().elements.push_back(makeElement(1234, 567, 2));
    // A current material of 2800 x 2070, applied with trim set 1 (10 mm each).
    JobMaterial board;
    board.setCode("IVERICA");
    board.setLength(2800);
    board.setWidth(2070);
    w->job().materials.push_back(board);
    w->job().currentMaterialCode = "IVERICA";
    w->fillMaterialChoice();
    w->applyChosenMaterial();
    w->refreshElementGrid();
    // 2780 is 2800 less 10 mm at each edge, showing the material was applied with trim set 1
    // before the dialog opens.
    ASSERT_EQ(main->settings().usableBoardLength(), 2780);
    const SettingsBlock before = main->settings();
    ui.colours.push_back(QColor(10, 20, 30));

    runDialog([](SettingsDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Podesavanja"));
        // Length unit 2 makes the grid show centimetres: the 1234 mm element is expected as
        // "123.4".
        selectValue(d, "lengthUnit", 2);
        field<QPushButton>(d, "controlsBackgroundColourButton")->click();
        field<QLineEdit>(d, "selectedTextBackgroundColour")->setText(QStringLiteral("#C00000"));
        selectValue(d, "trimSetSelector", 1);
        field<QSpinBox>(d, "roundingExponent")->setValue(3);
        field<QLineEdit>(d, "scrambleKey")->setText(QStringLiteral("kljuc"));
        field<QLineEdit>(d, "userText1")->setText(QStringLiteral("Stolarija Čačak"));
        field<QCheckBox>(d, "mergeEqualElements")->setChecked(true);
        field<QPushButton>(d, "OKButton")->click();
        EXPECT_FALSE(d->isVisible());
    });

    const SettingsBlock& now = main->settings();
    // The open window shows centimetres and the new colours without being reopened.
    EXPECT_EQ(w->elementGridModel()->index(1, ElementGridModel::Length).data().toString(), QStringLiteral("123.4"));
    EXPECT_EQ(w->firstEntryField()->palette().color(QPalette::Base), QColor(10, 20, 30));
    EXPECT_EQ(main->gridColours()->selectedBackground, QColor(0xC0, 0, 0));
    // The current material's usable size follows the trims now in force, in the settings Setup.Dat
    // carries and in the job's own settings, which its printouts read.
    EXPECT_EQ(now.usableBoardLength(), 2798);
    EXPECT_EQ(now.usableBoardWidth(), 2068);
    EXPECT_EQ(w->jobSettings().usableBoardLength(), 2798);
    EXPECT_EQ(w->jobSettings().block().roundingExponent(), -3);
    EXPECT_EQ(now.roundingExponent(), -3);
    EXPECT_EQ(now.mergeEqualElements(), 1);
    EXPECT_EQ(ScrambleText(now.scrambleKey(), now.scrambledUserText(1)), "Stolarija \xC8"
                                                                         "a\xE8"
                                                                         "ak");
    EXPECT_NE(now.scrambledUserText(1), ScrambleText(now.scrambleKey(), now.scrambledUserText(1)));

    // Setup.Dat holds exactly the applied block: the changed fields and the current material's
    // usable size; every other byte as it was.
    const QByteArray written = fileBytes(settingsFile());
    ASSERT_EQ(written.size(), static_cast<qsizetype>(SettingsBlock::kSize));
    // The file must match the applied block exactly, not merely be the right length.
    EXPECT_EQ(0, std::memcmp(written.constData(), now.bytes().data(), SettingsBlock::kSize));
    std::set<std::size_t> changed;
    for (std::size_t i = 0; i < SettingsBlock::kSize; ++i)
        if (now.bytes()[i] != before.bytes()[i])
            changed.insert(i);
    for (const std::size_t i : changed) {
        const bool expected =
            (i >= 19 && i < 27) || (i >= 175 && i < 179) || i == 222 || (i >= 2238 && i < 2242) ||
            (i >= 2255 && i < 2259) || i == 3362 || i == 3474 ||
            (i >= SettingsBlock::kUserTextOffsets[0] && i <= SettingsBlock::kUserTextOffsets[0] + 100) ||
            (i >= SettingsBlock::kScrambleKeyOffset && i <= SettingsBlock::kScrambleKeyOffset + 5);
        EXPECT_TRUE(expected) << "byte " << i << " changed";
    }
    // Applying these values raises no message to the user.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SettingsDialogTest, CancelChangesNothing)
{
    JobWindow* w = main->commands().newJob();
    const SettingsBlock before = main->settings();
    const QByteArray fileBefore = fileBytes(settingsFile());
    // Taken before the dialog opens, to show that Cancel does not repaint the open window.
    const QColor editColour = w->firstEntryField()->palette().color(QPalette::Base);

    runDialog([](SettingsDialog* d) {
        selectValue(d, "lengthUnit", 3);
        field<QLineEdit>(d, "controlsBackgroundColour")->setText(QStringLiteral("#000000"));
        // A trim change that would move the usable size if it were applied.
        field<QSpinBox>(d, "trimSet1.length1")->setValue(50);
        field<QPushButton>(d, "CancelButton")->click();
        EXPECT_FALSE(d->isVisible());
    });

    // The block in memory, the file's bytes and the window's colour must all match what they were
    // before.
    EXPECT_TRUE(main->settings() == before);
    EXPECT_EQ(fileBytes(settingsFile()), fileBefore);
    EXPECT_EQ(w->firstEntryField()->palette().color(QPalette::Base), editColour);
}

TEST(SettingsDialog, ARefusedValueKeepsTheDialogOpenOnThatField)
{
    FakeUiServices ui;
    SettingsDialog d(ui, workshopSettings());
    d.show();
    // Two refusals at once: text that is not a colour and a header line the field refuses.
    field<QLineEdit>(&d, "selectedTextColour")->setText(QStringLiteral("zelena"));
    field<QLineEdit>(&d, "userText2")->setText(QStringLiteral("漢字"));
    field<QPushButton>(&d, "OKButton")->click();
    EXPECT_TRUE(d.isVisible());
    // Only one beep, although two fields are wrong: the dialog stops at the first refusal.
    EXPECT_EQ(ui.beeps(), 1);
    // The printing page comes before the colours: its text is the first refusal.
    EXPECT_EQ(d.pages()->tabText(d.pages()->currentIndex()), QStringLiteral("Stampa"));
    EXPECT_EQ(d.problemLabel()->text(), QStringLiteral("Polje \"Zaglavlje, red 2\" ne moze da primi ovu vrednost."));
    // While a value is refused, the dialog's settings stay exactly as it got them.
    EXPECT_TRUE(d.settings() == workshopSettings());

    field<QLineEdit>(&d, "userText2")->setText(QStringLiteral("Beograd"));
    field<QPushButton>(&d, "OKButton")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.pages()->tabText(d.pages()->currentIndex()), QStringLiteral("Boje"));

    field<QLineEdit>(&d, "selectedTextColour")->setText(QStringLiteral("system:14"));
    field<QPushButton>(&d, "OKButton")->click();
    EXPECT_FALSE(d.isVisible());
    // "system:14" is stored with the top bit set and 14 in the low bits: 0x80000000 + 0xE =
    // 0x8000000E.
    EXPECT_EQ(d.settings().selectedTextColour(), 0x8000000Eu);
}

TEST(SettingsDialog, TheQuotesPricesAndRatesAreTypedWithDecimalsOnTheMoneyPage)
{
    FakeUiServices ui;
    SettingsDialog d(ui, workshopSettings());
    d.show();
    EXPECT_EQ(field<QLineEdit>(&d, "vatPercent")->text(), QStringLiteral("20")); // never set: the default
    field<QLineEdit>(&d, "wastePercent")->setText(QStringLiteral("12,5"));
    // A stray letter makes the value refused and keeps the dialog on the money page ("Novac").
    field<QLineEdit>(&d, "cutPricePerMetre")->setText(QStringLiteral("0,8x"));
    field<QPushButton>(&d, "OKButton")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.pages()->tabText(d.pages()->currentIndex()), QStringLiteral("Novac"));
    EXPECT_EQ(d.problemLabel()->text(), QStringLiteral("Polje \"Cena reza po metru\" ne moze da primi ovu vrednost."));

    // A dot decimal is taken as well, and a VAT of 0 is a value the field accepts.
    field<QLineEdit>(&d, "cutPricePerMetre")->setText(QStringLiteral("0.85"));
    field<QLineEdit>(&d, "vatPercent")->setText(QStringLiteral("0"));
    field<QPushButton>(&d, "OKButton")->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.settings().wastePercent(), 12.5);
    EXPECT_EQ(d.settings().cutPricePerMetre(), 0.85);
    EXPECT_EQ(d.settings().vatPercent(), 0);
}

TEST(SettingsDialog, OkWithoutChangesKeepsEveryByteEvenValuesTheControlsCannotShow)
{
    FakeUiServices ui;
    SettingsBlock odd = workshopSettings();
    odd.setLengthUnit(7);         // read as millimetres
    odd.setMergeEqualElements(5); // read as on
    odd.setOtherMaterialSortOrder(9);
    odd.setEdgeBandAllowance(-3); // below what the field offers
    odd.setMainWindowBackgroundColour(0xFF00000C);
    odd.setCutPricePerMetre(std::numeric_limits<double>::quiet_NaN()); // damaged: shown as 0
    odd.setScrambleKey("k");
    // A stored text longer than a new one may be.
    odd.bytes()[SettingsBlock::kUserTextOffsets[3]] = 200;
    std::fill_n(odd.bytes().begin() + SettingsBlock::kUserTextOffsets[3] + 1, 200, 'q');
    SettingsDialog d(ui, odd);
    d.show();
    field<QPushButton>(&d, "OKButton")->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.settings() == odd);
}

} // namespace
} // namespace korvadel::testing
