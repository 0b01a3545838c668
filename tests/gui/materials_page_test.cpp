// The job materials page, the current material and the statistics page, driven through the
// widgets with the UI-services double.

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "jobwindow/job_window.h"
#include "jobwindow/material_choice_box.h"
#include "model/records/catalogue_records.h"
#include "model/files/job_documents.h"
#include "model/files/job_file.h"
#include "model/screens/job_materials.h"
#include "model/screens/job_settings.h"
#include "model/files/startup_files.h"
#include "platform/stored_text.h"
#include "shell/job_commands_ui.h"

namespace korvadel::testing {
namespace {

// board builds a catalogue record with a standard board size of 2800 x 2070, no grain and a price
// of 10 per square metre. Only code, label and number have to be given.
BoardMaterial board(const char* code, const char* label, std::int32_t number, std::int32_t length = 2800,
                    std::int32_t width = 2070, std::uint8_t grain = 0)
{
    BoardMaterial b;
    b.setCode(code);
    b.setLabel(label);
    b.setNumber(number);
    b.setLength(length);
    b.setWidth(width);
    b.setGrain(grain);
    b.setPricePerSquareMetre(10.0);
    return b;
}

// The fixture writes settings and a four-board catalogue into the program folder, starts the main
// window, and opens a new job. The job has three 1000 x 500 elements that have no material yet,
// and the materials page is shown.
class MaterialsPageTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        SettingsBlock settings = workshopSettings();
        settings.setRoundingExponent(-2);
        // Trims of 10, 10, 5 and 5 give the usable board checked later: 2800 - 10 - 10 = 2780 by
        // 2070 - 5 - 5 = 2060.
        settings.setTrimSet(1, {10, 10, 5, 5});
        settings.setTrimSetSelector(0);
        folder.writeSettings(settings);
        // ABD is the only board with grain. Its stock number 4 equals its critical stock 4.
        BoardMaterial low = board("ABD", "Bukva", 4, 2800, 2070, 1);
        low.setCriticalStock(4); // at the critical stock: drawn as low
        // The file order is Hrast, Javor, Bukva, Medijapan, so MDF19 is the fourth record. The
        // choice box sorts them differently.
        writeCatalogue({board("ABC-1", "Hrast", 1), board("ab", "Javor", 2), low, board("MDF19", "Medijapan", 3)});
        main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
        window = main->commands().newJob();
        // Material index 0 means no material: after the first add these become 1 and after an undo
        // 0 again, so job materials are counted from 1.
        for (std::uint16_t k : {0, 0, 0}) {
            Element e = makeElement(1000, 500, 1);
            e.setMaterialIndex(k);
            window->job().elements.push_back(e);
        }
        window->refreshElementGrid();
        // Marking the job saved makes isModified start false, so a later true comes from the
        // test's own action.
        window->markSaved();
        window->pages()->setCurrentIndex(JobWindow::MaterialsPage);
        // Events from startup are dropped so each test sees only the beeps and pauses it causes.
        ui.events.clear();
    }

    void writeCatalogue(const std::vector<BoardMaterial>& boards)
    {
        // WriteOnly truncates the file, and the records are written back to back as their raw
        // bytes.
        QFile f(folder.file(QStringLiteral("Table.T01")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const BoardMaterial& b : boards)
            f.write(reinterpret_cast<const char*>(b.bytes().data()), static_cast<qint64>(b.bytes().size()));
    }

    // child finds a widget of the job window by its object name.
    template <typename W> W* child(const char* name) { return window->findChild<W*>(QString::fromLatin1(name)); }

    // Chooses the catalogue line with this code and adds it.
    void add(const char* code)
    {
        MaterialChoiceBox* box = window->catalogueChoice();
        // Matching "code (" from the start, case-sensitively, keeps "ab" from picking "ABC-1" or
        // "ABD", and keeps "ABD" from matching a longer code.
        const int line = box->findText(QString::fromLatin1(code) + QStringLiteral(" ("),
                                       Qt::MatchStartsWith | Qt::MatchCaseSensitive);
        ASSERT_GE(line, 0) << code;
        box->setCurrentIndex(line);
        // Button1 is the button that adds the chosen catalogue line.
        child<QPushButton>("Button1")->click();
    }

    void selectMaterial(int position)
    {
        QTableView* grid = window->materialGrid();
        // Row 0 of the material grid is an empty row, so position k is job material k. Column 1
        // holds the code.
        grid->setCurrentIndex(grid->model()->index(position, 1));
    }

    [[nodiscard]] std::vector<int> indices() const
    {
        std::vector<int> v;
        for (const Element& e : window->job().elements)
            v.push_back(e.materialIndex());
        return v;
    }

    [[nodiscard]] QStringList gridColumn(QTableView* grid, int column) const
    {
        QStringList texts;
        // Row 0 is skipped, so the list holds only the grid's real lines.
        for (int r = 1; r < grid->model()->rowCount(); ++r)
            texts << grid->model()->index(r, column).data().toString();
        return texts;
    }

    FakeUiServices ui;
    ProgramFolder folder;
    std::unique_ptr<MainWindow> main;
    JobWindow* window = nullptr;
};

TEST_F(MaterialsPageTest, CatalogueChoiceListsSortedLinesWithTheLowStockColours)
{
    MaterialChoiceBox* box = window->catalogueChoice();
    // Lines read "code (label) [number]" and are sorted by bytes. Upper case comes first, so "ab"
    // is last.
    ASSERT_EQ(box->count(), 4);
    EXPECT_EQ(box->itemText(0), QStringLiteral("ABC-1 (Hrast) [1]"));
    EXPECT_EQ(box->itemText(1), QStringLiteral("ABD (Bukva) [4]"));
    EXPECT_EQ(box->itemText(3), QStringLiteral("ab (Javor) [2]")); // byte order
    EXPECT_EQ(box->itemData(1, Qt::BackgroundRole).value<QColor>(), QColor(252, 220, 215));
    EXPECT_EQ(box->itemData(1, Qt::ForegroundRole).value<QColor>(), QColor(105, 105, 105));
    EXPECT_FALSE(box->itemData(0, Qt::BackgroundRole).isValid());
    EXPECT_TRUE(QFontInfo(box->font()).fixedPitch());
}

TEST_F(MaterialsPageTest, AddingMaterialsMakesTheLastCurrentAndWritesTheSettings)
{
    add("ABD");
    EXPECT_EQ(indices(), (std::vector<int>{1, 1, 1})); // the first material goes to every element
    EXPECT_TRUE(window->isModified());
    // Enter released in the catalogue choice adds as the button does.
    MaterialChoiceBox* box = window->catalogueChoice();
    box->setCurrentIndex(box->findText(QStringLiteral("MDF19 ("), Qt::MatchStartsWith));
    // MDF19 is chosen and added with Return, without the button.
    QTest::keyClick(box, Qt::Key_Return);
    add("ABD"); // already on the list: nothing happens
    ASSERT_EQ(window->job().materials.size(), 2u);
    EXPECT_EQ(gridColumn(window->materialGrid(), 1), (QStringList{"ABD", "MDF19"}));
    EXPECT_EQ(gridColumn(window->materialGrid(), 3), (QStringList{"3 (3)", "0 (0)"}));
    // The area is three elements of 1000 x 500 mm, each 0.5 m², so 1.50 m². MDF19 has no elements,
    // so 0.00 m².
    EXPECT_EQ(gridColumn(window->materialGrid(), 4),
              (QStringList{QStringLiteral("1.50 m²"), QStringLiteral("0.00 m²")}));

    MaterialChoiceBox* current = window->materialChoice();
    ASSERT_EQ(current->count(), 2);
    // The material added last, MDF19, is current in ComboBox2 and gives its size and label to the
    // settings and the job settings.
    EXPECT_EQ(current->currentIndex(), 1);
    const SettingsBlock& s = main->settings();
    // The usable sizes are the board less the trims of the fixture: 2780 x 2060.
    EXPECT_EQ(s.boardLength(), 2800);
    EXPECT_EQ(s.usableBoardLength(), 2780);
    EXPECT_EQ(s.usableBoardWidth(), 2060);
    EXPECT_EQ(s.materialCataloguePosition(), 5); // fourth record of Table.T01, plus 1
    EXPECT_EQ(window->job().currentMaterialCode, "MDF19");
    EXPECT_EQ(window->jobSettings().materialLabel(), "Medijapan");
    // CheckBox1 stays hidden because MDF19 has no grain.
    EXPECT_TRUE(child<QCheckBox>("CheckBox1")->isHidden());

    // Choosing the first in ComboBox2 (a user's choice) makes it current: it has grain.
    current->setCurrentIndex(0);
    // Setting the index from code does not emit activated, so the test emits it to stand for the
    // user's pick.
    emit current->activated(0);
    EXPECT_EQ(window->job().currentMaterialCode, "ABD");
    EXPECT_FALSE(child<QCheckBox>("CheckBox1")->isHidden());
    EXPECT_TRUE(child<QCheckBox>("CheckBox1")->isChecked());
    // No beep or pause came from any of these steps.
    EXPECT_TRUE(ui.events.isEmpty());
}

TEST_F(MaterialsPageTest, DeleteKeysRefuseForceAndClearTheList)
{
    // After the three adds, materials 1 to 3 are ABC-1, ab and MDF19. Element 0 is on 1 from the
    // first add, and the next two lines put the others on 2 and 3.
    add("ABC-1");
    add("ab");
    add("MDF19");
    window->job().elements[1].setMaterialIndex(2);
    window->job().elements[2].setMaterialIndex(3);
    QTableView* grid = window->materialGrid();
    // Position 2 is "ab", which element 1 uses.
    selectMaterial(2);
    // A plain Delete refuses while any element is on the material, and leaves the list as it was.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(ui.messages.back(),
              QStringLiteral("Nije moguce brisanje materijala sa spiska, jer ima elemenata na tom materijalu!"));
    EXPECT_EQ(window->job().materials.size(), 3u);

    selectMaterial(2);
    // Ctrl+Delete removes "ab" anyway. Its element falls to 0, and MDF19's elements move from 3 to
    // 2, which gives {1, 0, 2}.
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(indices(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(gridColumn(grid, 1), (QStringList{"ABC-1", "MDF19"}));
    // The current material (MDF19) is found again on its new line.
    EXPECT_EQ(window->materialChoice()->currentIndex(), 1);
    EXPECT_EQ(window->job().currentMaterialPosition, 2);

    // Shift+Delete empties the list and the current material. The element indices are left as they
    // were, and no further message comes.
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(window->job().materials.empty());
    EXPECT_EQ(indices(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(window->materialChoice()->count(), 0);
    EXPECT_EQ(window->job().currentMaterialCode, "");
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(MaterialsPageTest, ReplaceShowsItsMessagesAndMergesOntoAJobMaterial)
{
    add("ABC-1");
    add("ab");
    add("MDF19");
    window->job().elements[1].setMaterialIndex(2);
    window->job().elements[2].setMaterialIndex(3);
    // The replace action is found by its object name in the material menu.
    QAction* replace = window->materialMenu()->findChild<QAction*>(QStringLiteral("Zamenimaterijal1"));
    ASSERT_NE(replace, nullptr);

    window->materialGrid()->setCurrentIndex(window->materialGrid()->model()->index(0, 0)); // the empty row
    replace->trigger();
    // Each refusal is checked word for word, with the carriage return it carries.
    EXPECT_EQ(ui.messages.back(), QStringLiteral("\rNiste ispravno selektovali materijal koji zelite da zamenite!"));

    // Position 3 is MDF19, and the same board is chosen in the catalogue, so the replace refuses.
    selectMaterial(3);
    window->catalogueChoice()->setCurrentIndex(
        window->catalogueChoice()->findText(QStringLiteral("MDF19 "), Qt::MatchStartsWith));
    replace->trigger();
    EXPECT_EQ(ui.messages.back(), QStringLiteral("Selektovani materijali su jednaki!\r"));

    // An index of -1 leaves no catalogue line chosen.
    window->catalogueChoice()->setCurrentIndex(-1);
    replace->trigger();
    EXPECT_EQ(ui.messages.back(),
              QStringLiteral("Niste ispravno izabrali materijal kojim zelite da zamenite selektovani materijal!"));
    // None of the three refusals touched the elements.
    EXPECT_EQ(indices(), (std::vector<int>{1, 2, 3}));

    // Material 1 replaced by MDF19, which is material 3: its elements follow, the rest move up.
    selectMaterial(1);
    window->catalogueChoice()->setCurrentIndex(
        window->catalogueChoice()->findText(QStringLiteral("MDF19 "), Qt::MatchStartsWith));
    replace->trigger();
    EXPECT_EQ(indices(), (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(gridColumn(window->materialGrid(), 1), (QStringList{"ab", "MDF19"}));
    // Only the three refusals gave messages; the merge gave none.
    EXPECT_EQ(ui.messages.size(), 3u);
}

TEST_F(MaterialsPageTest, FiltersThatMatchNothingBeepAndListTheWholeCatalogue)
{
    QLineEdit* codeFilter = child<QLineEdit>("Edit11");
    // "md" matches MDF19 whatever the case, so one line is left. The bold field and the red Label6
    // show that a filter is on.
    codeFilter->setText(QStringLiteral("md"));
    QTest::keyClick(codeFilter, Qt::Key_Return);
    EXPECT_EQ(window->catalogueChoice()->count(), 1);
    EXPECT_TRUE(codeFilter->font().bold());
    EXPECT_EQ(child<QLabel>("Label6")->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(ui.beeps(), 0);

    // A filter that matches nothing beeps three times, with 50 ms pauses between. It clears the
    // code filter too and lists all four boards again.
    child<QLineEdit>("Edit12")->setText(QStringLiteral("nothing"));
    QTest::keyClick(child<QLineEdit>("Edit12"), Qt::Key_Return);
    EXPECT_EQ(ui.events, (QStringList{"beep", "pause 50", "beep", "pause 50", "beep"}));
    EXPECT_EQ(window->catalogueChoice()->count(), 4);
    EXPECT_TRUE(codeFilter->text().isEmpty());
    EXPECT_FALSE(codeFilter->font().bold());
}

TEST_F(MaterialsPageTest, AFilterThatHidesTheCurrentBoardKeepsItAndTheCountsFollowTheGrid)
{
    add("ABD");
    add("MDF19");
    ASSERT_EQ(window->job().currentMaterialCode, "MDF19");
    // The filter hides MDF19 from the catalogue choice; ComboBox2 still shows it, so quick
    // entry keeps using it.
    child<QLineEdit>("Edit11")->setText(QStringLiteral("ab"));
    QTest::keyClick(child<QLineEdit>("Edit11"), Qt::Key_Return);
    // MDF19 is hidden by the filter, so the catalogue choice has no current line.
    EXPECT_EQ(window->catalogueChoice()->currentIndex(), -1);
    window->pages()->setCurrentIndex(JobWindow::ElementsPage);
    // Leaving the page and coming back does not change the current material.
    window->pages()->setCurrentIndex(JobWindow::MaterialsPage);
    EXPECT_EQ(window->job().currentMaterialCode, "MDF19");
    EXPECT_EQ(window->materialChoice()->currentIndex(), 1);
    window->pages()->setCurrentIndex(JobWindow::ElementsPage);
    // Quick entry of 700 x 300, quantity 2, lands on material 2, MDF19, with no message.
    window->firstEntryField()->setText(QStringLiteral("700"));
    window->widthEntryField()->setText(QStringLiteral("300"));
    window->quantityEntryField()->setText(QStringLiteral("2"));
    window->elementsPage()->addQuickElement();
    ASSERT_EQ(window->job().elements.size(), 4u);
    EXPECT_EQ(window->job().elements.back().materialIndex(), 2);
    EXPECT_TRUE(ui.messages.empty());

    // SG4's counts follow the grid when its own page is shown.
    EXPECT_EQ(gridColumn(window->materialGrid(), 3), (QStringList{"3 (3)", "0 (0)"}));
    window->pages()->setCurrentIndex(JobWindow::MaterialsPage);
    // MDF19 now counts one line with two pieces.
    EXPECT_EQ(gridColumn(window->materialGrid(), 3), (QStringList{"3 (3)", "1 (2)"}));
}

TEST_F(MaterialsPageTest, CodeSearchCompletesToTheExactOrShortestCode)
{
    QLineEdit* search = child<QLineEdit>("Edit9");
    search->setFocus();
    // Typing "a" completes to the shortest code that starts with it, "ab". The completed part is
    // selected, so the next key replaces it.
    QTest::keyClick(search, Qt::Key_A);
    EXPECT_EQ(search->text(), QStringLiteral("ab"));
    EXPECT_EQ(search->selectedText(), QStringLiteral("b"));
    EXPECT_EQ(window->catalogueChoice()->currentText(), QStringLiteral("ab (Javor) [2]"));
    // Typing "b" over the selection gives the exact code "ab".
    QTest::keyClick(search, Qt::Key_B);
    EXPECT_EQ(search->text(), QStringLiteral("ab"));
    QTest::keyClick(search, Qt::Key_D);
    // "abd" matches ABD whatever the case. The field keeps the typed case, and the catalogue
    // choice moves to ABD.
    EXPECT_EQ(search->text(), QStringLiteral("abd"));
    EXPECT_EQ(window->catalogueChoice()->currentText(), QStringLiteral("ABD (Bukva) [4]"));
    // Backspace takes back the last typed character.
    QTest::keyClick(search, Qt::Key_Backspace);
    EXPECT_EQ(search->text(), QStringLiteral("ab"));
    EXPECT_EQ(search->selectedText(), QStringLiteral("b"));
    QTest::keyClick(search, Qt::Key_X);
    EXPECT_EQ(search->text(), QStringLiteral("ax"));
    EXPECT_EQ(window->catalogueChoice()->currentIndex(), 0);
}

// Keys that move the cursor or select in a search or filter field are the field's: they neither
// switch the page nor search again (which put the completed text back and dropped the selection,
// so that typing after Ctrl+A appended).
TEST_F(MaterialsPageTest, SearchAndFilterFieldsKeepTheirCursorKeysAndCtrlA)
{
    QLineEdit* search = child<QLineEdit>("Edit9");
    search->setFocus();
    QTest::keyClick(search, Qt::Key_A);
    ASSERT_EQ(search->text(), QStringLiteral("ab"));
    // Ctrl+A selects the whole text, so "m" replaces it and completes to MDF19, the code in its
    // catalogue case.
    QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(search->selectedText(), QStringLiteral("ab"));
    QTest::keyClicks(search, QStringLiteral("m"));
    EXPECT_EQ(search->text(), QStringLiteral("MDF19")); // replaced, not "abm..."
    EXPECT_EQ(window->catalogueChoice()->currentText().left(5), QStringLiteral("MDF19"));

    struct Case {
        const char* field;
        Qt::Key key;
        int cursor; // after the key, from the end of "MDF19" or of the typed text
    };
    // The cursor value is a position in the text. "MDF19" has 5 characters, so Left gives 4 and
    // Home gives 0. "abc" has 3, so Left gives 2.
    const Case cases[] = {{"Edit9", Qt::Key_Left, 4},
                          {"Edit9", Qt::Key_Home, 0},
                          {"Edit10", Qt::Key_Left, 2},
                          {"Edit11", Qt::Key_Left, 2},
                          {"Edit12", Qt::Key_Left, 2}};
    for (const Case& c : cases) {
        QLineEdit* field = child<QLineEdit>(c.field);
        // The search field keeps "MDF19" from above, and each other field is given "abc".
        if (field != search) {
            field->setFocus();
            field->setText(QStringLiteral("abc"));
        }
        const QString before = field->text();
        // The cursor starts at the end of the text, so Left moves it one place back.
        field->setCursorPosition(static_cast<int>(before.size()));
        QTest::keyClick(field, c.key);
        EXPECT_EQ(window->pages()->currentIndex(), JobWindow::MaterialsPage) << c.field;
        EXPECT_EQ(field->cursorPosition(), c.cursor) << c.field;
        // The text must stay the same. A new search would have put the completed text back.
        EXPECT_EQ(field->text(), before) << c.field;
        QTest::keyClick(field, Qt::Key_Right);
        EXPECT_EQ(window->pages()->currentIndex(), JobWindow::MaterialsPage) << c.field;
        EXPECT_EQ(field->cursorPosition(), c.cursor + 1) << c.field;
    }
}

TEST_F(MaterialsPageTest, StatisticsPageShowsTheRowsAndCopiesThem)
{
    add("MDF19");
    window->pages()->setCurrentIndex(JobWindow::StatisticsPage);
    QTableView* sg2 = window->statisticsGrid();
    // With one material and no bands, the grid has 14 rows below its header.
    ASSERT_EQ(sg2->model()->rowCount(), 14); // 15 rows with the header (one material, no bands)
    // The first data row reads "3 [3]" for three elements in all.
    EXPECT_EQ(gridColumn(sg2, 2).first(), QStringLiteral("3 [3]"));
    // 1.50 m² fits on one usable board of 2780 x 2060, which is 5.7268 m², so one board is needed.
    EXPECT_EQ(gridColumn(sg2, 2).at(2), QStringLiteral("1")); // 1.50 m² on 2780 x 2060
    EXPECT_EQ(gridColumn(sg2, 2).at(3), QStringLiteral("2800 mm  x  2070 mm"));
    EXPECT_EQ(gridColumn(sg2, 1).at(9), QStringLiteral("[01]:  MDF19 (Medijapan)"));

    sg2->setCurrentIndex(sg2->model()->index(1, 1));
    // The selection covers rows 1 to 2 and columns 1 to 2.
    sg2->selectionModel()->select(QItemSelection(sg2->model()->index(1, 1), sg2->model()->index(2, 2)),
                                  QItemSelectionModel::ClearAndSelect);
    // Ctrl+C copies only the selected block. Cells are split by tabs and rows by \r, with none
    // after the last row.
    QTest::keyClick(sg2, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ui.clipboard, QStringLiteral("Ukupan broj elemenata:\t3 [3]\rUkupna povrsina elemenata:\t1.50 m²"));
    // Ctrl+Shift+C copies the whole grid with its header row. That makes 15 lines joined by 14
    // carriage returns.
    QTest::keyClick(sg2, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(ui.clipboard.startsWith(QStringLiteral("RB.\tNAZIV\tVREDNOST\r\t\t\r01\t")));
    EXPECT_EQ(ui.clipboard.count(QLatin1Char('\r')), 14);
}

TEST_F(MaterialsPageTest, ActivationAppliesTheActiveJobsMaterial)
{
    add("MDF19");
    // The new job becomes active and has no material, so the settings' board length falls to 0 and
    // its grain box is shown.
    JobWindow* other = main->commands().newJob();
    ASSERT_NE(other, window);
    EXPECT_EQ(main->settings().boardLength(), 0); // the new job has no material
    EXPECT_FALSE(other->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isHidden());
    // Activating the first window again applies MDF19's size and label to the settings.
    main->mdiArea()->setActiveSubWindow(window);
    EXPECT_EQ(main->settings().boardLength(), 2800);
    EXPECT_EQ(main->settings().materialLabel(), "Medijapan");
}

TEST_F(MaterialsPageTest, DroppingDownRereadsAChangedCatalogue)
{
    MaterialChoiceBox* box = window->catalogueChoice();
    box->setCurrentIndex(2);
    writeCatalogue({board("NOVA", "Nova ploca", 9), board("ZZ", "Zadnja", 8), board("AA", "Prva", 7)});
    QFile file(folder.file(QStringLiteral("Table.T01")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The modification time is pushed a minute ahead so the change differs from the time of the
    // first read.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    // Only opening the drop-down list checks the file again.
    box->showPopup();
    box->hidePopup();
    ASSERT_EQ(box->count(), 3);
    // The new records are sorted again, and the chosen line number 2 is kept; it is now ZZ.
    EXPECT_EQ(box->itemText(0), QStringLiteral("AA (Prva) [7]"));
    EXPECT_EQ(box->currentIndex(), 2); // the line number it had
    // Unchanged since: not read again, the selection stays.
    box->setCurrentIndex(1);
    box->showPopup();
    box->hidePopup();
    EXPECT_EQ(box->currentIndex(), 1);
}

// A loaded job shows the page that korvadel-tab stats prints for the same file and folder.
TEST_F(MaterialsPageTest, LoadedJobShowsWhatTheCommandLineComputes)
{
    Job job;
    // MDF19 is stored with a label other than the catalogue's, and GONE is in no catalogue.
    job.materials = {board("MDF19", "Stari naziv", 0), board("GONE", "Nema je", 0)};
    // Element k has quantity k + 1, so material indices {1, 2, 1, 0} give quantities 2, 3, 2 and
    // 1. Each element is 1200 x 600 with edges on two sides.
    for (std::uint16_t k : {1, 2, 1, 0}) {
        Element e = makeElement(1200, 600, k + 1);
        e.setMaterialIndex(k);
        e.setEdges({1, 1, 0, 0});
        job.elements.push_back(e);
    }
    JobEdgeBand band;
    band.setId(1);
    band.setCode("KT1");
    job.edgeBands = {band};
    const QString path = folder.file(QStringLiteral("posao.tab"));
    ASSERT_EQ(writeJobFile(path.toStdString(), job), rc::Ok);

    main->commands().openJobFile(path, false);
    JobWindow* loaded = main->activeJobWindow();
    ASSERT_NE(loaded, window);
    // The loaded job makes its first material, MDF19, current.
    EXPECT_EQ(loaded->job().currentMaterialCode, "MDF19");
    EXPECT_EQ(loaded->materialChoice()->currentIndex(), 0);
    // GONE is marked with "(?)" because it is not in the catalogue, and it keeps its stored label.
    // MDF19 takes the catalogue's label.
    EXPECT_EQ(gridColumn(loaded->materialGrid(), 1), (QStringList{"MDF19", "GONE(?)"}));
    EXPECT_EQ(gridColumn(loaded->materialGrid(), 2), (QStringList{"Medijapan", "Nema je"}));
    loaded->pages()->setCurrentIndex(JobWindow::StatisticsPage);

    SettingsBlock settings;
    ASSERT_EQ(readSettingsFile(folder.file(QStringLiteral("Setup.Dat")).toStdString(), settings), rc::Ok);
    // The job is loaded again and prepared as the window does. Then the statistics are computed
    // with the same settings and catalogue, to give the rows the window should show.
    LoadResult again = loadJob(path.toStdString(), main->boardCatalogue());
    ASSERT_EQ(again.code, rc::Ok);
    prepareLoadedJobForWindow(again.job, main->boardCatalogue(), false);
    const std::vector<StatisticsRow> expected = statisticsOfLoadedJob(again.job, settings, main->boardCatalogue());
    QTableView* sg2 = loaded->statisticsGrid();
    // The expected rows include one row more than the model. Expected row r is compared with model
    // row r - 1, from r = 2.
    ASSERT_EQ(sg2->model()->rowCount() + 1, static_cast<int>(expected.size()));
    for (std::size_t r = 2; r < expected.size(); ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(toStored(sg2->model()
                                   ->index(static_cast<int>(r) - 1, c)
                                   .data()
                                   .toString()
                                   .replace(QChar(0xB2), QChar(0x2DB))),
                      expected[r][static_cast<std::size_t>(c)])
                << "row " << r << " column " << c;
    // 5.76 m² on 2780 x 2060 (5.7268 m²)
    EXPECT_EQ(sg2->model()->index(3, 2).data().toString(), QStringLiteral("2"));
}

TEST_F(MaterialsPageTest, CtrlZUndoesAMaterialAddAndItsCurrentMaterial)
{
    add("ABD");
    ASSERT_EQ(window->job().materials.size(), 1u);
    EXPECT_EQ(indices(), (std::vector<int>{1, 1, 1}));
    // Ctrl+Z in the material grid takes back the add together with what it did to the elements and
    // ComboBox2.
    QTest::keyClick(window->materialGrid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(window->job().materials.empty());
    EXPECT_EQ(indices(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(window->materialChoice()->count(), 0);
    EXPECT_EQ(gridColumn(window->materialGrid(), 1), QStringList{});
    // After the undo the window is no longer modified, because the job was marked saved in SetUp.
    EXPECT_FALSE(window->isWindowModified());
    // Ctrl+Y brings back the add, the current material ABD and its board length in the settings.
    QTest::keyClick(window->materialGrid(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(gridColumn(window->materialGrid(), 1), (QStringList{"ABD"}));
    EXPECT_EQ(window->job().currentMaterialCode, "ABD");
    EXPECT_EQ(main->settings().boardLength(), 2800);
}

} // namespace
} // namespace korvadel::testing
