// The desktop UI services: when a box closes, the window that was active gets the keyboard back.

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "platform/qt_ui_services.h"

namespace korvadel::testing {
namespace {

// Answers the message box that comes up over `over` (a question a dialog asks itself).
void pressWhenBoxShows(const QWidget* over, QMessageBox::StandardButton button, int triesLeft = 2000)
{
    QTimer::singleShot(1, [over, button, triesLeft] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box == over) {
            if (triesLeft > 0)
                pressWhenBoxShows(over, button, triesLeft - 1);
            else
                ADD_FAILURE() << "no question came up";
            return;
        }
        box->button(button)->click();
    });
}

// A tool window over a main window, as the entry form is: its boxes hand the keyboard back to it,
// to the field that had it.
TEST(QtUiServicesTest, TheWindowThatOpenedABoxGetsTheKeyboardBack)
{
    QtUiServices ui;
    QWidget main;
    main.resize(500, 400);
    main.show();
    QWidget tool(&main, Qt::Tool | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(&tool);
    layout->addWidget(new QLineEdit(&tool));
    auto* field = new QLineEdit(&tool);
    layout->addWidget(field);
    tool.show();

    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("Lista.TAB"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const std::function<void()> boxes[] = {
        [&] {
            whenModalShows([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
            ui.showMessage(QStringLiteral("Poruka"), MessageKind::Information);
        },
        [&] {
            whenModalShows([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
            EXPECT_EQ(ui.ask(QStringLiteral("Vec postoji?"), MessageKind::Warning, QuestionButtons::YesNo), Answer::No);
        },
        [&] {
            whenModalShows([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
            EXPECT_EQ(ui.inputBox(QStringLiteral("Promeni ID"), QStringLiteral("Novi ID:"), QStringLiteral("3")),
                      QStringLiteral("3"));
        },
        // The save dialog, over a file that exists: its own question answered Yes.
        [&] {
            whenModalShows([&](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                ASSERT_NE(dialog, nullptr);
                dialog->selectFile(existing);
                pressWhenBoxShows(dialog, QMessageBox::Yes);
                static_cast<QDialog*>(dialog)->accept(); // the dialog's own accept, as its button calls it
            });
            FileDialogRequest request;
            request.title = QStringLiteral("Snimi");
            request.initialFolder = dir.path();
            request.filters = {QStringLiteral("Korvadel (*.tab)")};
            EXPECT_EQ(ui.saveFileName(request), existing);
        },
    };
    int box = 0;
    for (const auto& open : boxes) {
        tool.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tool, 1000));
        field->setFocus();
        open();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&tool, 1000)) << "box " << box;
        EXPECT_EQ(QApplication::focusWidget(), field) << "box " << box;
        ++box;
    }
}

// One command may ask twice in a row ("Promeni ID": the input box, then its message or its
// question): the second box opens before the desktop has handed the keyboard back after the
// first, and still hands it back to the window that asked, not to the main window.
TEST(QtUiServicesTest, TwoBoxesInARowGiveTheKeyboardBackToTheWindowThatAsked)
{
    QtUiServices ui;
    QWidget main;
    main.setObjectName(QStringLiteral("main"));
    auto* mainField = new QLineEdit(&main);
    main.resize(500, 400);
    main.show();
    QWidget tool(&main, Qt::Tool | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(&tool);
    auto* field = new QLineEdit(&tool);
    layout->addWidget(field);
    tool.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }, 1000));
    mainField->setFocus();

    const std::function<void()> seconds[] = {
        [&] {
            whenModalShows([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
            ui.showMessage(QStringLiteral("[1..254]"), MessageKind::Information);
        },
        [&] {
            whenModalShows([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
            (void)ui.ask(QStringLiteral("Vec postoji?"), MessageKind::Warning, QuestionButtons::YesNo);
        },
    };
    int run = 0;
    for (const auto& second : seconds) {
        tool.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &tool; }, 1000));
        field->setFocus();
        whenModalShows([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
        (void)ui.inputBox(QStringLiteral("Unesite novi ID"), QStringLiteral("Novi ID:"), QStringLiteral("3"));
        second();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &tool; }, 1000)) << "run " << run;
        EXPECT_EQ(QApplication::focusWidget(), field) << "run " << run;
        ++run;
    }
}

// Enter answers Yes to a plain question and No where Yes would delete or overwrite something.
TEST(QtUiServicesTest, EnterAnswersNoToAQuestionThatDestroys)
{
    QtUiServices ui;
    const std::pair<QuestionButtons, Answer> cases[] = {
        {QuestionButtons::YesNo, Answer::Yes},
        {QuestionButtons::YesNoDefaultNo, Answer::No},
        {QuestionButtons::YesNoNoToAllYesToAll, Answer::No},
    };
    for (const auto& [buttons, answer] : cases) {
        whenModalShows([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
        EXPECT_EQ(ui.ask(QStringLiteral("Obrisati?"), MessageKind::Confirmation, buttons), answer);
    }
}

} // namespace
} // namespace korvadel::testing
