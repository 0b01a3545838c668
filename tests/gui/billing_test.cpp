// The page "Dodatni Materijal", the additional-material picker and "Stavka za naplatu": keys,
// colours, messages and the job changes they make, with scripted input through the UI double.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "entry/billing_item_dialog.h"
#include "entry/other_material_picker.h"
#include "gui_fixture.h"
#include "jobwindow/billing_items_page.h"
#include "jobwindow/job_window.h"
#include "model/screens/other_material_choice.h"
#include "shell/job_commands_ui.h"
#include "widgets/grid_delegate.h"

namespace korvadel::testing {
namespace {

// Stock defaults to 10 and critical stock to 1, so only a record given other values, like
// SARKA-110 with 0 and 0, can show as low stock.
OtherMaterial makeOther(const char* code, const char* label, double price, double stock = 10, double critical = 1)
{
    OtherMaterial m;
    m.setCode(code);
    m.setLabel(label);
    m.setUnit("kom");
    m.setPricePerUnit(price);
    m.setStock(stock);
    m.setCriticalStock(critical);
    return m;
}

BillingItem makeItem(const char* code, const char* label, double price, double quantity)
{
    BillingItem item;
    item.setCode(code);
    item.setLabel(label);
    item.setPrice(price);
    item.setQuantity(quantity);
    return item;
}

// The order here is the order of the records in OstMat.T01. VIJAK-3 comes before VIJAK-35, so a
// search for "VI" finds VIJAK-3 first.
OtherMaterialCatalogue sampleCatalogue()
{
    return {makeOther("NOGA-10", "Noga 10 cm", 40), makeOther("SARKA-110", "Sarka 110", 12.5, 0, 0),
            makeOther("VIJAK-3", "Vijak 3 x 16", 0.5), makeOther("VIJAK-35", "Vijak 3.5 x 35", 0.75)};
}

// Key_Return, the main Enter key, which is the one the page, picker and dialog are driven with
// here.
void pressEnter(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

// Writes settings and an OstMat.T01 catalogue into a program folder, starts the main window over
// it, opens a new job and shows its billing page. The page, its grid and the window pointers stay
// owned by main.
class BillingPageTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        SettingsBlock settings = workshopSettings();
        // Two decimals, so every amount below is expected as text such as "12.50" or "0.00".
        settings.setRoundingExponent(-2);
        folder.writeSettings(settings);
        QFile f(folder.file(QStringLiteral("OstMat.T01")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const OtherMaterial& m : sampleCatalogue())
            f.write(reinterpret_cast<const char*>(m.bytes().data()), static_cast<qint64>(m.bytes().size()));
        f.close();
        // Started only after both files exist, so the window reads them.
        main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
        window = main->commands().newJob();
        window->pages()->setCurrentIndex(JobWindow::BillingPage);
        page = window->billingPage();
        grid = page->grid();
    }

    // Reads model rows; the grid's header row is not a model row, so grid row n is model row n-1.
    [[nodiscard]] QString cell(int modelRow, int column) const
    {
        return grid->model()->index(modelRow, column).data().toString();
    }

    // Items on grid rows 2.. are model rows 1..
    void setCurrentGridRow(int gridRow) { grid->setCurrentIndex(grid->model()->index(gridRow - 1, 0)); }

    FakeUiServices ui;
    ProgramFolder folder;
    std::unique_ptr<MainWindow> main;
    JobWindow* window = nullptr;
    BillingItemsPage* page = nullptr;
    QTableView* grid = nullptr;
};

TEST_F(BillingPageTest, EmptyJobShowsHeadersEmptyRowsAndTheTotal)
{
    ASSERT_EQ(grid->model()->rowCount(), 3); // + the header: 4 grid rows
    const QStringList headers = {"RB", "SIFRA", "OZNAKA", "CENA", "KOLICINA", "UKUPNO"};
    for (int c = 0; c < headers.size(); ++c)
        EXPECT_EQ(grid->model()->headerData(c, Qt::Horizontal).toString(), headers[c]);
    // In an empty job, model rows 0 and 1 are empty and row 2 holds the total.
    EXPECT_EQ(cell(2, 4), "UKUPNO:");
    EXPECT_EQ(cell(2, 5), "0.00");
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(BillingPageTest, RowsShowTheBilledPricesTotalsAndTheFourColourCases)
{
    Job& job = window->job();
    // Every row shows the price the item bills (its own, as the file holds it).
    job.openItems = {makeItem("SARKA-110", "Sarka 110", 12.5, 3), makeItem("STARO", "Staro", 2, 1)};
    job.bookedItems = {makeItem("NOGA-10", "Noga", 40, 1), makeItem("NEMA", "Nema", 1, 1)};
    // Model rows are now: 0 empty, 1-2 open items, 3-4 booked items, 5 empty, 6 the total.
    window->refreshBillingGrid();
    ASSERT_EQ(grid->model()->rowCount(), 7);
    EXPECT_EQ(cell(1, 0), "01");
    EXPECT_EQ(cell(1, 3), "12.50");
    EXPECT_EQ(cell(1, 4), "3.00");
    EXPECT_EQ(cell(1, 5), "37.50");
    // STARO is not in the catalogue, so its code is shown with "(?)".
    EXPECT_EQ(cell(2, 1), "STARO(?)");
    // Booked items count too: 3 x 12.50 + 2 + 40 + 1 = 80.50.
    EXPECT_EQ(cell(6, 5), "80.50");
    const QColor missing(252, 220, 215);
    struct Expected {
        int row;
        QVariant background, text;
    };
    // Open and in the catalogue: no colours; open and missing: pink background with dark grey
    // text; booked and in the catalogue: light grey text only; booked and missing: pink with a
    // lighter grey. The total row has none.
    const Expected rows[] = {{1, QVariant(), QVariant()},
                             {2, missing, QColor(105, 105, 105)},
                             {3, QVariant(), QColor(192, 192, 192)},
                             {4, missing, QColor(205, 205, 205)},
                             {6, QVariant(), QVariant()}};
    for (const Expected& e : rows) {
        EXPECT_EQ(grid->model()->index(e.row, 2).data(Qt::BackgroundRole), e.background) << e.row;
        EXPECT_EQ(grid->model()->index(e.row, 2).data(Qt::ForegroundRole), e.text) << e.row;
    }

    // Ctrl+C copies the whole grid (no range selection), header included.
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    // Lines end in '\r', so there are eight pieces: the header and the seven model rows.
    const QStringList lines = ui.clipboard.split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], "RB\tSIFRA\tOZNAKA\tCENA\tKOLICINA\tUKUPNO");
    EXPECT_EQ(lines[7], "\t\t\t\tUKUPNO:\t80.50");
    ui.clipboard.clear();
    // Ctrl with keypad 3 must copy exactly what Ctrl+C did.
    QTest::keyClick(grid, Qt::Key_3, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(ui.clipboard.split(QLatin1Char('\r')), lines);
}

TEST_F(BillingPageTest, InsertOpensThePickerWhichAddsSortedItemsUntilClosed)
{
    window->job().openItems = {makeItem("ZZ", "Zavrtanj", 1, 1)};
    window->refreshBillingGrid();
    // Marked saved first, so isModified afterwards can only come from the picker.
    window->markSaved();
    whenModalShows([](QWidget* modal) {
        auto* picker = qobject_cast<OtherMaterialPicker*>(modal);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->windowTitle(), "Magacin dodatnog materijala");
        // The picker reveals its rows in steps, so the script waits for all four before typing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return picker->gridModel()->shownCount() == 4; }));
        auto* code = picker->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        auto* quantity = picker->findChild<QLineEdit*>(QStringLiteral("Edit7"));
        code->setFocus();
        // "vi" is upper-cased and completed to the first code that starts with it.
        QTest::keyClicks(code, QStringLiteral("vi"));
        EXPECT_EQ(code->text(), "VIJAK-3");
        pressEnter(code);
        QTest::keyClicks(quantity, QStringLiteral("3"));
        pressEnter(quantity);
        QTest::keyClicks(code, QStringLiteral("n"));
        pressEnter(code);
        QTest::keyClicks(quantity, QStringLiteral("2,5")); // a comma separates the decimals too
        pressEnter(quantity);
    });
    QTest::keyClick(grid, Qt::Key_Insert);
    const BillingItemList& items = window->job().openItems;
    // The items come out sorted by code, with the picker's two added around the existing ZZ.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].code(), "NOGA-10");
    EXPECT_EQ(items[0].quantity(), 2.5);
    EXPECT_EQ(items[1].code(), "VIJAK-3");
    EXPECT_EQ(items[1].quantity(), 3);
    // The price comes from the catalogue record, not from anything typed.
    EXPECT_EQ(items[1].price(), 0.5);
    EXPECT_EQ(items[2].code(), "ZZ");
    EXPECT_TRUE(window->isModified());
    // Model rows are now: 0 empty, 1-3 the items, 4 empty, 5 the total.
    EXPECT_EQ(cell(5, 4), "UKUPNO:");
    EXPECT_EQ(cell(5, 5), "102.50"); // 2.5 x 40 + 3 x 0.5 + 1 x 1
}

TEST_F(BillingPageTest, AddDataCommandOpensThePickerOnlyOnThisPage)
{
    bool opened = false;
    // TForm42 is the object name the picker dialog carries.
    whenModalShows([&](QWidget* modal) { opened = modal->objectName() == QStringLiteral("TForm42"); });
    main->addData();
    EXPECT_TRUE(opened);

    window->pages()->setCurrentIndex(JobWindow::CustomerPage);
    main->addData(); // nothing modal opens: a modal window would block here
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(BillingPageTest, EditingOpenItemsOnlyWithAValidQuantity)
{
    Job& job = window->job();
    // Model rows are now: 1 the open item (grid row 2), 2 the booked item, 3 empty, 4 the total.
    job.openItems = {makeItem("VIJAK-3", "Vijak", 0.5, 4)};
    job.bookedItems = {makeItem("NOGA-10", "Noga", 40, 1)};
    window->refreshBillingGrid();
    const QString refusal = QStringLiteral("Nije moguca izmena stavke koja je vec evidentirana kroz optimizaciju!");

    for (const int gridRow : {3, 4, 5}) { // booked item, empty row, total row
        setCurrentGridRow(gridRow);
        pressEnter(grid);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back(), refusal) << gridRow;
    }
    // A double click on the total row answers the same.
    ui.messages.clear();
    const QModelIndex total = grid->model()->index(4, 4);
    // A single click first makes the total cell current; the message count then shows that only
    // the double click answered.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(total).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(total).center());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], refusal);

    ui.messages.clear();
    setCurrentGridRow(1); // the empty row under the header: nothing at all
    pressEnter(grid);
    EXPECT_TRUE(ui.messages.empty());

    setCurrentGridRow(2);
    whenModalShows([this](QWidget* modal) {
        auto* dialog = qobject_cast<BillingItemDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Stavka za naplatu");
        EXPECT_EQ(dialog->label(), "Vijak");
        EXPECT_EQ(dialog->code(), "VIJAK-3");
        EXPECT_EQ(dialog->quantity(), "4.00");
        EXPECT_EQ(dialog->price(), "0.50");
        auto* quantity = dialog->findChild<QLineEdit*>(QStringLiteral("Edit3"));
        auto* price = dialog->findChild<QLineEdit*>(QStringLiteral("Edit4"));
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("Button1"));
        // The dialog takes a comma as the decimal separator, a negative quantity, and a price with
        // a trailing space.
        quantity->setText(QStringLiteral("-1,5"));
        price->setText(QStringLiteral("25,50 "));
        ok->click();
    });
    pressEnter(grid);
    EXPECT_EQ(job.openItems[0].quantity(), -1.5);
    EXPECT_EQ(job.openItems[0].price(), 25.5);
    // -1.5 x 25.50 = -38.25.
    EXPECT_EQ(cell(1, 5), "-38.25");
    EXPECT_TRUE(window->isModified());
}

TEST_F(BillingPageTest, DeleteAndMultiplyTouchOnlyOpenItems)
{
    Job& job = window->job();
    // Model rows are now: 1 NOGA-10, 2 VIJAK-3, 3 the booked VIJAK-35 (grid row 4), 4 empty, 5 the
    // total.
    job.openItems = {makeItem("NOGA-10", "Noga", 40, 1), makeItem("VIJAK-3", "Vijak", 0.5, 4)};
    job.bookedItems = {makeItem("VIJAK-35", "Vijak", 0.75, 10)};
    window->refreshBillingGrid();

    setCurrentGridRow(4); // the booked item stays
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(job.bookedItems.size(), 1u);
    EXPECT_EQ(job.openItems.size(), 2u);

    // "1,5" is refused and asked again empty: Enter (the default) ends it, never multiplies by 15.
    ui.inputs = {QStringLiteral("1,5")};
    QAction* multiply = page->popupMenu()->findChild<QAction*>(QStringLiteral("Pomnoziceospisaksa1"));
    ASSERT_NE(multiply, nullptr);
    EXPECT_EQ(multiply->text(), "Pomnozi ceo spisak sa... (samo stavke koje nisu evidentirane)");
    multiply->trigger();
    // Two prompts: the refused "1,5" and the one asked again.
    EXPECT_EQ(ui.events.count(QStringLiteral("input Unesite faktor mnozenja")), 2);
    EXPECT_EQ(job.openItems[0].quantity(), 1);
    EXPECT_EQ(job.openItems[1].quantity(), 4);

    // "3x" is refused the same way; the 3 typed then is taken.
    ui.inputs = {QStringLiteral("3x"), QStringLiteral("3")};
    multiply->trigger();
    // Two more prompts: the refused "3x" and the accepted "3".
    EXPECT_EQ(ui.events.count(QStringLiteral("input Unesite faktor mnozenja")), 4);
    EXPECT_EQ(job.openItems[0].quantity(), 3);
    EXPECT_EQ(job.openItems[1].quantity(), 12);
    EXPECT_EQ(job.bookedItems[0].quantity(), 10);
    EXPECT_EQ(cell(5, 5), "133.50"); // 120 + 6 + 7.5

    // An empty answer cancels; 0 asks again.
    ui.inputs = {QStringLiteral("0"), QString(QLatin1String(""))};
    multiply->trigger();
    EXPECT_EQ(job.openItems[0].quantity(), 3);

    // A product too large for the record is refused as a whole.
    job.openItems[1].setQuantity(1e38);
    const BillingItemList beforeOverflow = job.openItems;
    ui.inputs = {QStringLiteral("10")};
    multiply->trigger();
    EXPECT_EQ(job.openItems, beforeOverflow);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_TRUE(ui.messages.back().startsWith(QStringLiteral("Proizvod je prevelik")));

    setCurrentGridRow(2);
    // Grid row 2 is model row 1, NOGA-10, so only VIJAK-3 remains.
    page->popupMenu()->findChild<QAction*>(QStringLiteral("Obrisiselektovane1"))->trigger();
    ASSERT_EQ(job.openItems.size(), 1u);
    EXPECT_EQ(job.openItems[0].code(), "VIJAK-3");
}

// --- the picker on its own ---------------------------------------------------------------------

class PickerTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The callback records each code and quantity handed over and returns true, so every
        // addition is accepted.
        picker = std::make_unique<OtherMaterialPicker>(ui, catalogue, std::make_shared<GridColours>(),
                                                       [this](const std::string& itemCode, double itemQuantity) {
                                                           added.emplace_back(itemCode, itemQuantity);
                                                           return true;
                                                       });
        picker->show();
        // Made active so that focus and key events reach its fields.
        QApplication::setActiveWindow(picker.get());
        ASSERT_TRUE(QTest::qWaitFor([&] { return picker->gridModel()->shownCount() == 4; }));
        code = field("Edit1");
        label = field("Edit2");
        quantity = field("Edit7");
    }

    [[nodiscard]] QLineEdit* field(const char* name) const
    {
        return picker->findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    FakeUiServices ui;
    OtherMaterialCatalogue catalogue = sampleCatalogue();
    std::vector<std::pair<std::string, double>> added;
    std::unique_ptr<OtherMaterialPicker> picker;
    QLineEdit* code = nullptr;
    QLineEdit* label = nullptr;
    QLineEdit* quantity = nullptr;
};

TEST_F(PickerTest, RevealsTheVisibleRowsWithPausesAndColoursLowStock)
{
    // The grid's visible row count, from its height and the default row height.
    const int visible = picker->grid()->height() / picker->grid()->verticalHeader()->defaultSectionSize();
    const RevealPlan plan = revealPlan(visible, OtherMaterialPicker::kRevealAtCreationMs);
    // One visible row is not used for catalogue items, and only the catalogue's four items can be
    // revealed.
    const int revealed = std::min(visible - 1, 4);
    ASSERT_GE(revealed / plan.step, 1) << visible << " rows visible";
    // One pause for every plan.step rows revealed; for example, four rows with a step of 2 would
    // give two pauses.
    EXPECT_EQ(ui.events.count(QStringLiteral("pause %1").arg(plan.pauseMs)), revealed / plan.step);
    QAbstractItemModel* model = picker->grid()->model();
    // Model row 2 is SARKA-110: number "002", stock 0, and coloured because its stock is at its
    // critical level.
    EXPECT_EQ(model->index(2, 0).data().toString(), "002");
    EXPECT_EQ(model->index(2, 3).data().toString(), "0.00");
    EXPECT_EQ(model->index(2, 1).data(Qt::BackgroundRole), QVariant(QColor(252, 220, 215)));
    EXPECT_EQ(model->index(2, 1).data(Qt::ForegroundRole), QVariant(QColor(105, 105, 105)));
    // Row 1, NOGA-10, has stock 10 above its critical 1, so it has no background.
    EXPECT_EQ(model->index(1, 1).data(Qt::BackgroundRole), QVariant());
}

// The keys start in the code search; typed on the grid, they search there too.
TEST_F(PickerTest, TypingFindsAnItemFromTheStart)
{
    // The picker starts with the focus in the code search.
    EXPECT_EQ(picker->focusWidget(), code);
    picker->grid()->setFocus();
    // The key goes down on the grid and comes up where the focus went.
    QTest::keyPress(picker->grid(), 'v');
    EXPECT_EQ(picker->focusWidget(), code);
    QTest::keyRelease(code, 'v');
    QTest::keyClicks(code, QStringLiteral("i"));
    EXPECT_EQ(code->text(), "VIJAK-3");
    // Model row 3 is VIJAK-3.
    EXPECT_EQ(picker->grid()->currentIndex().row(), 3);
}

TEST_F(PickerTest, CodeSearchCompletesSelectsTheRestAndShowsTheEntry)
{
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("VI"));
    EXPECT_EQ(code->text(), "VIJAK-3");
    // The completed part stays selected and the cursor stays after the typed text, so the next key
    // replaces the completion.
    EXPECT_EQ(code->selectedText(), "JAK-3");
    EXPECT_EQ(code->cursorPosition(), 2);
    // The entry fields show the found record, with the label in upper case.
    EXPECT_EQ(label->text(), "VIJAK 3 X 16");
    EXPECT_EQ(field("Edit3")->text(), "kom");
    EXPECT_EQ(field("Edit4")->text(), "0.50");
    EXPECT_EQ(field("Edit6")->text(), "10.00");
    EXPECT_EQ(picker->grid()->currentIndex().row(), 3);

    QTest::keyClicks(code, QStringLiteral("X"));
    // No code starts with "VIX", so the typed text stays and the entry fields are cleared.
    EXPECT_EQ(code->text(), "VIX");
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_TRUE(field("Edit4")->text().isEmpty());
}

TEST_F(PickerTest, AddingReturnsToTheFieldOrGridItCameFrom)
{
    // Code field: the quantity goes to the job, the code field is emptied and focused.
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("NOGA-10"));
    pressEnter(code);
    // The quantity field is filled with "0" and takes the focus after Enter on a found code.
    EXPECT_EQ(quantity->text(), "0");
    EXPECT_TRUE(quantity->hasFocus());
    QTest::keyClicks(quantity, QStringLiteral("4"));
    pressEnter(quantity);
    EXPECT_EQ(picker->returnTarget(), OtherMaterialPicker::ReturnTarget::CodeField);
    EXPECT_TRUE(code->hasFocus());
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_TRUE(quantity->text().isEmpty()); // the quantity went with the item

    // Label field, with a lower-case Serbian search.
    label->setFocus();
    QTest::keyClicks(label, QStringLiteral("sar"));
    EXPECT_EQ(label->text(), "SARKA 110");
    pressEnter(label);
    pressEnter(quantity); // a quantity of 0 is passed on unchanged
    EXPECT_EQ(picker->returnTarget(), OtherMaterialPicker::ReturnTarget::LabelField);
    EXPECT_TRUE(label->hasFocus());

    // Grid.
    picker->grid()->setFocus();
    // Model row 4 is VIJAK-35.
    picker->grid()->setCurrentIndex(picker->grid()->model()->index(4, 0));
    pressEnter(picker->grid());
    EXPECT_TRUE(quantity->hasFocus());
    quantity->setText(QStringLiteral("1.5"));
    pressEnter(quantity);
    EXPECT_EQ(picker->returnTarget(), OtherMaterialPicker::ReturnTarget::Grid);
    EXPECT_TRUE(picker->grid()->hasFocus());

    // The callback received all three additions in order, each with its quantity as typed.
    const std::vector<std::pair<std::string, double>> expected = {{"NOGA-10", 4}, {"SARKA-110", 0}, {"VIJAK-35", 1.5}};
    EXPECT_EQ(added, expected);

    // An emptied code field: nothing to add.
    code->clear();
    quantity->setFocus();
    pressEnter(quantity);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              "Referenca podatka nije pronadjena u memoriji... Nije moguce dodavanje ovog materijala...");
    // The refused attempt added nothing.
    EXPECT_EQ(added.size(), 3u);
}

// A negative quantity would lower the customer's total without a word: it is refused as a wrong
// quantity, and the field keeps it for correcting.
TEST_F(PickerTest, ANegativeQuantityIsRefused)
{
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("NOGA-10"));
    pressEnter(code);
    // A leading space and a comma decimal make no difference: both values are negative and both
    // are refused.
    for (const char* typed : {"-4", " -0,5"}) {
        quantity->setText(QString::fromLatin1(typed));
        pressEnter(quantity);
        EXPECT_TRUE(quantity->hasFocus()) << typed;
        EXPECT_EQ(quantity->text(), QString::fromLatin1(typed));
    }
    EXPECT_TRUE(added.empty());
    ASSERT_FALSE(ui.messages.empty());
    // The refusal text is checked on the first message, the one "-4" caused.
    EXPECT_EQ(ui.messages[0], "Niste ispravno popunili kolicinu materijala!");
    EXPECT_EQ(code->text(), "NOGA-10");

    quantity->setText(QStringLiteral("4"));
    pressEnter(quantity);
    // Once corrected, the quantity goes through with the code still filled in.
    EXPECT_EQ(added, (std::vector<std::pair<std::string, double>>{{"NOGA-10", 4}}));
}

TEST_F(PickerTest, FilterWithoutMatchBeepsThreeTimesAndShowsEverything)
{
    QLineEdit* codeFilter = field("Edit8");
    QLineEdit* labelFilter = field("Edit9");
    EXPECT_EQ(codeFilter->maxLength(), 10);
    labelFilter->setFocus();
    QTest::keyClicks(labelFilter, QStringLiteral("vijak"));
    pressEnter(labelFilter);
    // The filter text is upper-cased, and two labels contain "VIJAK".
    EXPECT_EQ(labelFilter->text(), "VIJAK");
    EXPECT_EQ(picker->choice().size(), 2u);
    EXPECT_EQ(picker->gridModel()->shownCount(), 2);
    // A bold font marks the filter in use.
    EXPECT_TRUE(labelFilter->font().bold());
    EXPECT_EQ(ui.beeps(), 0);

    codeFilter->setFocus();
    QTest::keyClicks(codeFilter, QStringLiteral("xyz"));
    pressEnter(codeFilter);
    // With no match, there are three beeps with a 50 ms pause between each, both filters are
    // emptied, and all four records are shown again.
    EXPECT_EQ(ui.beeps(), 3);
    EXPECT_EQ(ui.events.count(QStringLiteral("pause 50")), 2);
    EXPECT_TRUE(codeFilter->text().isEmpty());
    EXPECT_TRUE(labelFilter->text().isEmpty());
    EXPECT_EQ(picker->choice().size(), 4u);
    EXPECT_EQ(picker->gridModel()->shownCount(), 4);
}

TEST(BillingItemDialogTest, EnterMovesOnAndOkNeedsAStorableNonZeroQuantity)
{
    FakeUiServices ui;
    BillingItemDialog dialog(ui);
    dialog.setFields(QStringLiteral("Vijak"), QStringLiteral("VIJAK-3"), QStringLiteral("0"), QStringLiteral("1.00"));
    dialog.show();
    auto* edit1 = dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* edit2 = dialog.findChild<QLineEdit*>(QStringLiteral("Edit2"));
    auto* edit3 = dialog.findChild<QLineEdit*>(QStringLiteral("Edit3"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("Button1"));
    edit1->setFocus();
    QApplication::setActiveWindow(&dialog);
    // Enter on the first field only moves the focus on and does not close the dialog.
    pressEnter(edit1);
    EXPECT_TRUE(edit2->hasFocus());
    EXPECT_TRUE(dialog.isVisible());

    const QString refusal = QStringLiteral("Niste ispravno popunili kolicinu materijala!");
    // "1a" is no quantity (it is not read as 10).
    for (const QString& text : {QStringLiteral("0"), QString(), QStringLiteral("0.00"), QStringLiteral("1a")}) {
        edit3->setText(text);
        ok->click();
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back(), refusal) << text.toStdString();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // A 1 followed by sixty zeros parses as a number but is too large to store, which gets its own
    // message.
    edit3->setText(QStringLiteral("1") + QString(60, QLatin1Char('0')));
    ok->click();
    EXPECT_EQ(ui.messages.back(), BillingItemDialog::tooLargeText());
    EXPECT_TRUE(dialog.isVisible());

    // The dialog accepts a negative quantity, unlike the picker.
    edit3->setText(QStringLiteral("-3.5"));
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace korvadel::testing
