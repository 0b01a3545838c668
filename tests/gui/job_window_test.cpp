// The job window: closing with the shared "to all" answers, the unit indicator, the customer
// page and the state kept in the user-interface block.

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "jobwindow/element_grid_model.h"
#include "jobwindow/job_window.h"
#include "jobwindow/unit_indicator.h"
#include "model/commands/element_commands.h"
#include "model/files/job_documents.h"
#include "model/lists/side_lists.h"
#include "model/settings/user_interface_block.h"
#include "platform/qt_ui_services.h"
#include "shell/job_commands_ui.h"

namespace korvadel::testing {
namespace {

class JobWindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        folder.writeSettings(workshopSettings());
        main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
    }

    // A new job window holding one element, so that closing it asks.
    JobWindow* newJobWithElement()
    {
        JobWindow* w = main->commands().newJob();
        w->runCommand(std::make_unique<AppendElementCommand>(makeElement(1234, 567, 2)));
        return w;
    }

    [[nodiscard]] int openWindows() const { return static_cast<int>(main->jobWindows().size()); }

    FakeUiServices ui;
    ProgramFolder folder;
    std::unique_ptr<MainWindow> main;
};

TEST_F(JobWindowTest, PagesAndControlsCarryTheirNames)
{
    JobWindow* w = main->commands().newJob();
    QTabWidget* pages = w->findChild<QTabWidget*>(QStringLiteral("Pages1"));
    ASSERT_NE(pages, nullptr);
    const QStringList titles = {"Elementi", "Izbor materijala", "Dodatni Materijal", "Podaci o kupcu",
                                "Statistika baze"};
    ASSERT_EQ(pages->count(), titles.size());
    for (int i = 0; i < titles.size(); ++i)
        EXPECT_EQ(pages->tabText(i), titles[i]);
    for (const char* name : {"SG1",   "SG2",    "SG3",    "SG4",    "ComboBox1", "ComboBox2", "CheckBox1", "CheckBox3",
                             "Edit1", "Edit2",  "Edit3",  "Edit4",  "Edit5",     "Edit6",     "Edit7",     "Edit8",
                             "Edit9", "Edit10", "Edit11", "Edit12", "Memo1",     "Button1",   "PaintBox1"})
        EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    const std::pair<const char*, int> maxLengths[] = {{"Edit2", 50}, {"Edit3", 50}, {"Edit4", 20}, {"Edit6", 4}};
    for (const auto& [name, max] : maxLengths)
        EXPECT_EQ(w->findChild<QLineEdit*>(QString::fromLatin1(name))->maxLength(), max) << name;
    QTableView* sg1 = w->elementGrid();
    // The initial widths, widened where the desktop's font needs more for the header or a
    // typical cell.
    const int widths[] = {26, 48, 27, 51, 28, 60, 41, 41, 23, 38, 72, 50};
    QFont bold = sg1->horizontalHeader()->font();
    const QFontMetrics header(bold);
    for (int c = 0; c < 12; ++c) {
        EXPECT_GE(sg1->columnWidth(c), widths[c]) << "column " << c;
        EXPECT_GT(sg1->columnWidth(c), header.horizontalAdvance(sg1->model()->headerData(c, Qt::Horizontal).toString()))
            << "column " << c;
    }
    EXPECT_EQ(sg1->verticalHeader()->defaultSectionSize(), 18);
    EXPECT_EQ(sg1->model()->rowCount(), 1); // the visible empty row
}

TEST_F(JobWindowTest, YesToAllClosesEveryNewJobAfterOneQuestion)
{
    newJobWithElement();
    newJobWithElement();
    newJobWithElement();
    ui.answers = {Answer::YesToAll};
    EXPECT_TRUE(main->close());
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], QStringLiteral("Baza podataka \"Untitled 3\" nije sacuvana. Zelite li da je "
                                              "zatvorite?\r"));
    QApplication::processEvents();
    EXPECT_EQ(openWindows(), 0);
}

TEST_F(JobWindowTest, ARefusalKeepsEveryWindowOpen)
{
    newJobWithElement();
    newJobWithElement();
    JobWindow* saved = main->commands().newJob();
    saved->setCaption(QStringLiteral("Kuhinja Petrovic"));
    saved->runCommand(std::make_unique<AppendElementCommand>(makeElement(100, 100, 1)));
    saved->markSaved();
    ui.answers = {Answer::Yes, Answer::No};
    EXPECT_FALSE(main->close());
    EXPECT_EQ(ui.questions.size(), 2u); // the saved job never asks
    EXPECT_EQ(openWindows(), 3);
}

TEST_F(JobWindowTest, NoToAllHoldsUntilAWindowIsActivatedAgain)
{
    JobWindow* a = newJobWithElement();
    JobWindow* b = newJobWithElement();
    JobWindow* c = newJobWithElement();
    ui.answers = {Answer::NoToAll};
    EXPECT_FALSE(c->close());
    EXPECT_FALSE(b->close()); // answered No without asking
    EXPECT_FALSE(a->close());
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(openWindows(), 3);

    b->windowActivated(); // activation clears the window's own flags
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(b->close());
    EXPECT_EQ(ui.questions.size(), 2u);
    EXPECT_FALSE(a->close()); // a still holds its No to All
    EXPECT_EQ(ui.questions.size(), 2u);
}

TEST_F(JobWindowTest, ComingBackFromAnotherProgramIsNoActivation)
{
    QApplication::setActiveWindow(main.get());
    JobWindow* a = newJobWithElement();
    JobWindow* b = newJobWithElement();
    QApplication::processEvents();
    ASSERT_EQ(main->activeJobWindow(), b);
    auto* width = b->findChild<QLineEdit*>(QStringLiteral("Edit5"));
    width->setFocus();
    a->setCloseFlags(false, true);
    b->setCloseFlags(false, true);

    // The user switches to another program and back.
    QEvent leave(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &leave);
    QApplication::setActiveWindow(nullptr);
    QEvent back(QEvent::ApplicationActivate);
    QApplication::sendEvent(qApp, &back);
    QApplication::setActiveWindow(main.get());
    QApplication::processEvents();
    EXPECT_EQ(main->activeJobWindow(), b);
    EXPECT_EQ(QApplication::focusWidget(), width);
    EXPECT_TRUE(b->noToAll());

    // Changing to another job window is an activation.
    main->mdiArea()->setActiveSubWindow(a);
    QApplication::processEvents();
    EXPECT_FALSE(a->noToAll());
    EXPECT_EQ(QApplication::focusWidget(), a->elementGrid());
}

TEST_F(JobWindowTest, OnlyJobsWithElementsShowingTheModifiedMarkAsk)
{
    JobWindow* empty = main->commands().newJob();
    JobWindow* changed = newJobWithElement();
    JobWindow* named = newJobWithElement();
    named->setCaption(QStringLiteral("Ormar"));
    named->markSaved();
    EXPECT_FALSE(named->isWindowModified());
    EXPECT_EQ(named->windowTitle(), QStringLiteral("Ormar[*]"));
    // Changed and undone again: back at the saved state, no mark and no question.
    named->runCommand(std::make_unique<AppendElementCommand>(makeElement(100, 100, 1)));
    EXPECT_TRUE(named->isWindowModified());
    named->undo();
    EXPECT_FALSE(named->isWindowModified());
    EXPECT_TRUE(empty->close());
    EXPECT_TRUE(named->close());
    EXPECT_TRUE(ui.questions.empty());
    ui.answers = {Answer::No};
    EXPECT_TRUE(changed->isWindowModified());
    EXPECT_FALSE(changed->close());
    ASSERT_EQ(ui.questions.size(), 1u);
    // The question names the job without the mark.
    EXPECT_TRUE(ui.questions[0].startsWith(QStringLiteral("Baza podataka \"Untitled 2\" nije")))
        << ui.questions[0].toStdString();

    // A job without elements whose customer was typed differs from its file too: it asks, and
    // "Snimi" says why it writes nothing.
    JobWindow* customer = main->commands().newJob();
    QTest::keyClicks(customer->findChild<QLineEdit*>(QStringLiteral("Edit2")), QStringLiteral("Mika"));
    EXPECT_TRUE(customer->isWindowModified());
    main->commands().saveJob();
    EXPECT_EQ(ui.messages.back(), QString::fromLatin1(kEmptyJobNotSavedMessage));
    ui.answers = {Answer::No};
    EXPECT_FALSE(customer->close());
    EXPECT_EQ(ui.questions.size(), 2u);
}

TEST(QtUiServicesTest, QuestionsAnswerNoToEscapeAndTheCloseQuestionDefaultsToNo)
{
    QtUiServices ui;
    struct Case {
        QuestionButtons buttons;
        QMessageBox::StandardButton defaultButton;
    };
    for (const Case& c :
         {Case{QuestionButtons::YesNo, QMessageBox::Yes}, Case{QuestionButtons::YesNoNoToAllYesToAll, QMessageBox::No},
          Case{QuestionButtons::YesNoDefaultNo, QMessageBox::No}}) {
        QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
        QString title;
        whenModalShows([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            shownDefault = box->standardButton(box->defaultButton());
            title = box->windowTitle();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        EXPECT_EQ(ui.ask(QStringLiteral("Zatvoriti?"), MessageKind::Warning, c.buttons), Answer::No);
        EXPECT_EQ(shownDefault, c.defaultButton);
        EXPECT_EQ(title, QStringLiteral("Korvadel Pro Input"));
    }
    // A box raised while a tool window that stays on top is active belongs to that window, so
    // that it opens over it.
    QWidget tool(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    tool.show();
    tool.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool, 1000));
    QWidget* owner = nullptr;
    whenModalShows([&](QWidget* modal) {
        owner = modal->parentWidget();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    ui.showMessage(QStringLiteral("Poruka"), MessageKind::Information);
    EXPECT_EQ(owner, &tool);
    tool.close();

    // An input box is as wide as its caption needs.
    QString caption = QStringLiteral("Postavljanje nadmere na selektovane elemente");
    int width = 0;
    whenModalShows([&](QWidget* modal) {
        width = modal->minimumWidth();
        EXPECT_EQ(modal->windowTitle(), caption);
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    EXPECT_FALSE(ui.inputBox(caption, QStringLiteral("Nadmera (mm):"), QStringLiteral("0")).has_value());
    EXPECT_GT(width, QFontMetrics(QApplication::font()).horizontalAdvance(caption));
}

TEST_F(JobWindowTest, DoubleClickOnTheUnitCyclesEveryWindow)
{
    JobWindow* a = newJobWithElement();
    JobWindow* b = newJobWithElement();
    const char* expected[] = {"123.4", "1.234", "1234"};
    for (const char* length : expected) {
        QTest::mouseDClick(a->unitIndicator(), Qt::LeftButton);
        for (JobWindow* w : {a, b})
            EXPECT_EQ(w->elementGridModel()->index(1, ElementGridModel::Length).data().toString(),
                      QString::fromLatin1(length));
    }
    EXPECT_EQ(main->settings().lengthUnit(), 1);
    EXPECT_EQ(UnitIndicator::unitText(2), QStringLiteral("cm"));
    EXPECT_EQ(UnitIndicator::unitText(3), QStringLiteral("m"));
    EXPECT_EQ(UnitIndicator::unitText(1), QStringLiteral("mm"));
}

TEST_F(JobWindowTest, TheGridKeepsItsCurrentRowAndSelectionThroughRefreshes)
{
    JobWindow* w = main->commands().newJob();
    QTableView* grid = w->elementGrid();
    QItemSelectionModel* selection = grid->selectionModel();
    // A new grid starts on the empty row, highlighted.
    EXPECT_EQ(selection->currentIndex().row(), 0);
    EXPECT_TRUE(selection->isRowSelected(0, {}));

    for (int i = 0; i < 5; ++i)
        w->job().elements.push_back(makeElement(1000 + i, 500, 1));
    w->refreshElementGrid();
    grid->setCurrentIndex(grid->model()->index(2, ElementGridModel::Label));
    selection->select(QItemSelection(grid->model()->index(2, 0), grid->model()->index(4, 0)),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    QTest::mouseDClick(w->unitIndicator(), Qt::LeftButton); // refreshes every grid
    EXPECT_EQ(selection->currentIndex(), grid->model()->index(2, ElementGridModel::Label));
    for (int row = 0; row <= 5; ++row)
        EXPECT_EQ(selection->isRowSelected(row, {}), row >= 2 && row <= 4) << "row " << row;

    // Rows that are gone take the selection with them; a current row that is gone moves to the
    // last row.
    w->job().elements.resize(3);
    w->refreshElementGrid();
    EXPECT_EQ(selection->currentIndex().row(), 2);
    EXPECT_TRUE(selection->isRowSelected(3, {}));
    EXPECT_FALSE(selection->isRowSelected(4, {}));
    w->job().elements.resize(1);
    w->refreshElementGrid();
    EXPECT_EQ(selection->currentIndex(), grid->model()->index(1, ElementGridModel::Label));
    EXPECT_EQ(selection->selectedRows().size(), 1);

    // In edit mode single cells are highlighted, and the cell survives a refresh as well.
    w->setEditMode(true);
    const QModelIndex cell = grid->model()->index(1, ElementGridModel::Width);
    grid->setCurrentIndex(cell);
    w->refreshElementGrid();
    EXPECT_EQ(selection->currentIndex(), cell);
    EXPECT_EQ(selection->selectedIndexes(), QModelIndexList{cell});
}

TEST_F(JobWindowTest, NoteCounterAndCapacity)
{
    JobWindow* w = main->commands().newJob();
    auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    auto* counter = w->findChild<QLineEdit*>(QStringLiteral("Edit7"));
    EXPECT_EQ(counter->text(), QStringLiteral("255"));
    EXPECT_TRUE(memo->font().bold());
    memo->setPlainText(QStringLiteral("a\nb"));
    EXPECT_EQ(counter->text(), QStringLiteral("252"));
    memo->setPlainText(QString(300, QLatin1Char('x')));
    EXPECT_EQ(memo->toPlainText().size(), 255);
    EXPECT_EQ(counter->text(), QStringLiteral("0"));

    // What is typed is the job's note at once; a paste past the capacity is kept cut to it.
    memo->clear();
    QTest::keyClick(memo, Qt::Key_A);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_B);
    EXPECT_EQ(w->job().noteLines, (std::vector<std::string>{"a", "b"}));
    memo->selectAll();
    memo->insertPlainText(QString(300, QLatin1Char('y')));
    EXPECT_EQ(memo->toPlainText().size(), 255);
    EXPECT_EQ(w->job().noteLines, (std::vector<std::string>{std::string(255, 'y')}));
}

TEST_F(JobWindowTest, ALoadedJobShowsItsCustomerNumberEvenWhenZero)
{
    JobWindow* w = main->commands().newJob();
    auto* number = w->findChild<QLineEdit*>(QStringLiteral("Edit8"));
    EXPECT_EQ(number->text(), QString());
    for (const auto& [value, text] : {std::pair{0, "0"}, std::pair{1042, "1042"}}) {
        Job job;
        job.customerNumber = value;
        w->setJob(job);
        EXPECT_EQ(number->text(), QString::fromLatin1(text));
    }
}

TEST_F(JobWindowTest, TheCustomerNumberShownIsTheNumberKept)
{
    JobWindow* w = main->commands().newJob();
    w->pages()->setCurrentIndex(JobWindow::CustomerPage);
    auto* number = w->findChild<QLineEdit*>(QStringLiteral("Edit8"));
    ui.events.clear();
    // The letter is refused with a beep and leaves the field: "12a4" is never kept as 1204.
    QTest::keyClicks(number, QStringLiteral("12a4"));
    EXPECT_EQ(number->text(), QStringLiteral("124"));
    EXPECT_EQ(w->job().customerNumber, 124);
    EXPECT_EQ(ui.beeps(), 1);
    // 4294967297 does not fit the field: the last digit is refused rather than the number wrapped to 1.
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("4294967297"));
    EXPECT_EQ(number->text(), QStringLiteral("429496729"));
    EXPECT_EQ(w->job().customerNumber, 429496729);
    EXPECT_EQ(ui.beeps(), 2);
}

TEST_F(JobWindowTest, CustomerFieldsStretchWithThePage)
{
    JobWindow* w = main->commands().newJob();
    w->showMaximized();
    w->pages()->setCurrentIndex(JobWindow::CustomerPage);
    QApplication::processEvents();
    auto* name = w->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    auto* address = w->findChild<QLineEdit*>(QStringLiteral("Edit3"));
    auto* phone = w->findChild<QLineEdit*>(QStringLiteral("Edit4"));
    const int client = name->parentWidget()->width();
    EXPECT_EQ(name->width(), client - name->x() - 5);
    EXPECT_EQ(address->width(), client - address->x() - 5);
    EXPECT_EQ(phone->width(), address->width());
}

TEST_F(JobWindowTest, ColumnWidthsAndPlacementSurviveTheWindow)
{
    JobWindow* w = main->commands().newJob();
    w->showNormal();
    w->setGeometry(30, 20, 500, 400);
    w->elementGrid()->setColumnWidth(5, 140);
    EXPECT_TRUE(w->close());
    const UserInterfaceBlock& block = main->userInterface();
    EXPECT_EQ(block.columnWidth(ColumnWidthSlot::ElementGrid, 5), 140);
    EXPECT_EQ(block.columnWidth(ColumnWidthSlot::BillingGrid, 2), 155);
    const WindowPlacement placement = block.placement(PlacementSlot::JobWindow);
    EXPECT_EQ(placement.valid(), 1);
    EXPECT_EQ(placement.width(), 500);
    EXPECT_EQ(placement.left(), 30);

    JobWindow* next = main->commands().newJob();
    EXPECT_EQ(next->elementGrid()->columnWidth(5), 140);
    EXPECT_EQ(next->geometry(), QRect(30, 20, 500, 400));
}

} // namespace
} // namespace korvadel::testing

namespace korvadel::testing {
namespace {

JobEdgeBand band(std::uint16_t id, const char* code)
{
    JobEdgeBand b;
    b.setId(id);
    b.setCode(code);
    b.setPrice(1.0);
    b.setUsedLength(12.5);
    return b;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(DefaultEdgeBands, NewJobsTakeTheDefaultListSyncedWithTheCatalogue)
{
    FakeUiServices ui;
    ProgramFolder folder;
    folder.writeSettings(workshopSettings());
    EdgeBandType k22;
    k22.setCode("K22");
    k22.setPrice(3.75);
    k22.setThickness(2.0);
    writeFile(folder.file(QStringLiteral("KTraka.T01")),
              QByteArray(reinterpret_cast<const char*>(k22.bytes().data()), EdgeBandType::kSize));
    ASSERT_EQ(
        writeBandFile({band(1, "k22"), band(2, "GONE")}, folder.file(QStringLiteral("DefKT.Dat")).toStdString(), false),
        rc::Ok);

    auto main = startMainWindow(ui, folder);
    ASSERT_TRUE(main);
    JobWindow* w = main->commands().newJob();
    ASSERT_EQ(w->job().edgeBands.size(), 2u);
    const JobEdgeBand& synced = w->job().edgeBands[0];
    EXPECT_DOUBLE_EQ(synced.price(), 3.75);
    EXPECT_DOUBLE_EQ(synced.thickness(), 2.0);
    EXPECT_DOUBLE_EQ(synced.usedLength(), 0.0);
    EXPECT_DOUBLE_EQ(w->job().edgeBands[1].price(), 1.0); // not in the catalogue: kept as it was
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              QStringLiteral("Nije uspela sinhronizacija podataka o kant trakama sa spiska sa aktuelnim kant trakama u "
                             "magacinu!\rBroj traka koje nisu pronadjene u magacinu: 1\r\rRADI ISPRAVNOSTI PODATAKA, "
                             "BILO BI DOBRO DA OBRISETE CEO SPISAK, I PONOVO IZVRSITE IZBOR\rKANT TRAKA KOJE CETE "
                             "KORISTITI U OPTIMIZACIJI."));
    EXPECT_EQ(w->job().addInfo.size(), 1u); // and one empty information record
}

TEST(JobWindowColours, FieldsGridsChoiceListsAndTheNoteTakeTheControlBackground)
{
    FakeUiServices ui;
    ProgramFolder folder;
    SettingsBlock settings = workshopSettings();
    settings.setControlsBackgroundColour(0x0078E6C8);
    const QColor background(200, 230, 120);
    folder.writeSettings(settings);
    auto main = startMainWindow(ui, folder);
    ASSERT_TRUE(main);
    JobWindow* w = main->commands().newJob();
    w->showMaximized();
    const std::pair<const char*, int> controls[] = {
        {"ComboBox2", JobWindow::ElementsPage}, {"SG1", JobWindow::ElementsPage},
        {"Edit1", JobWindow::ElementsPage},     {"ComboBox1", JobWindow::MaterialsPage},
        {"Edit9", JobWindow::MaterialsPage},    {"Edit2", JobWindow::CustomerPage},
        {"Memo1", JobWindow::CustomerPage}};
    for (const auto& [name, page] : controls) {
        w->pages()->setCurrentIndex(page);
        QApplication::processEvents();
        auto* control = w->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        // Below the grid's rows, and left of any text or arrow.
        const QImage image = control->grab().toImage();
        const QColor seen = image.pixelColor(image.width() / 4, image.height() * 3 / 4);
        // Choice lists draw the colour as a (slightly lighter) button face, so hue and
        // saturation are compared rather than the exact colour.
        EXPECT_NEAR(seen.hsvHue(), background.hsvHue(), 4) << name;
        EXPECT_GT(seen.hsvSaturation(), background.hsvSaturation() / 2) << name;
    }
}

TEST(DefaultEdgeBands, ADamagedListLeavesTheJobWithoutBands)
{
    FakeUiServices ui;
    ProgramFolder folder;
    folder.writeSettings(workshopSettings());
    writeFile(folder.file(QStringLiteral("DefKT.Dat")), QByteArray(150, '\1')); // one and a half records
    auto main = startMainWindow(ui, folder);
    ASSERT_TRUE(main);
    JobWindow* w = main->commands().newJob();
    EXPECT_TRUE(w->job().edgeBands.empty());
    EXPECT_EQ(ui.messages,
              std::vector<QString>{QStringLiteral("Nije uspesno ucitan spisak podrazumevanih kant traka!")});
}

// The number column holds element 65,535 whole, in a new window and in one that takes the
// widths kept from an older session; the band columns hold three-digit bands.
TEST_F(JobWindowTest, TheNumberColumnHoldsTheLargestElementNumber)
{
    for (const std::uint16_t kept : {0, 26}) {
        const std::array<std::uint16_t, 1> widths{kept};
        main->userInterface().setColumnWidths(ColumnWidthSlot::ElementGrid, widths);
        JobWindow* w = main->commands().newJob();
        QTableView* grid = w->elementGrid();
        EXPECT_GT(grid->columnWidth(ElementGridModel::Rb),
                  grid->fontMetrics().horizontalAdvance(QStringLiteral("65535")))
            << kept;
        // Band numbers go up to 255 on both sides of a pair.
        for (const int bands : {ElementGridModel::LengthBands, ElementGridModel::WidthBands})
            EXPECT_GT(grid->columnWidth(bands), grid->fontMetrics().horizontalAdvance(QStringLiteral("255, 255")));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A new job window placed as the last one closed: maximised, it is drawn over the whole area,
// not at its normal size in the corner with the maximised flag only.
TEST_F(JobWindowTest, ANewWindowAfterAMaximisedOneIsDrawnMaximised)
{
    JobWindow* first = main->commands().newJob();
    first->showMaximized();
    ASSERT_TRUE(first->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    JobWindow* w = main->commands().newJob();
    QApplication::processEvents();
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(w->geometry(), main->mdiArea()->viewport()->rect());
}

// The modified mark of the maximised job window is in the main window's title, whichever window
// became the maximised one.
TEST_F(JobWindowTest, TheMaximisedWindowsModifiedMarkStaysInTheTitle)
{
    // The title as the desktop shows it: "[*]" becomes the mark when the window is modified.
    const auto shownTitle = [this] {
        QString title = main->windowTitle();
        return title.replace(QStringLiteral("[*]"), main->isWindowModified() ? QStringLiteral("*") : QString());
    };
    JobWindow* changed = newJobWithElement();
    JobWindow* other = newJobWithElement();
    other->markSaved();
    other->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(shownTitle(), QStringLiteral("Korvadel Pro Input - [Untitled 2]"));

    // The other window closes: the changed one is the maximised one now, with its mark.
    ASSERT_TRUE(other->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    ASSERT_EQ(main->activeJobWindow(), changed);
    ASSERT_TRUE(changed->isMaximized());
    EXPECT_EQ(shownTitle(), QStringLiteral("Korvadel Pro Input - [Untitled 1*]"));

    // Saved and changed again while maximised, the mark follows.
    changed->markSaved();
    EXPECT_EQ(shownTitle(), QStringLiteral("Korvadel Pro Input - [Untitled 1]"));
    changed->runCommand(std::make_unique<AppendElementCommand>(makeElement(700, 300, 1)));
    EXPECT_EQ(shownTitle(), QStringLiteral("Korvadel Pro Input - [Untitled 1*]"));
    changed->showNormal();
    QApplication::processEvents();
    EXPECT_FALSE(main->isWindowModified());
}

} // namespace
} // namespace korvadel::testing
