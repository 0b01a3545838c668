#include "gui_fixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace korvadel::testing {

SettingsBlock workshopSettings()
{
    SettingsBlock s;
    s.setWriteBackFlag(1);
    s.setLengthUnit(1);
    s.setControlsBackgroundColour(0x00EDEFFE); // RGB(254, 239, 237)
    s.setMainWindowBackgroundColour(0x00808080);
    s.setSelectedTextColour(0x00FFFFFF);
    s.setSelectedTextBackgroundColour(0x00800000); // RGB(0, 0, 128)
    return s;
}

ProgramFolder::ProgramFolder()
{
    EXPECT_TRUE(dir_.isValid());
}

void ProgramFolder::writeSettings(const SettingsBlock& settings, const char* name) const
{
    QFile f(dir_.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(settings.bytes().data()), static_cast<qint64>(settings.bytes().size()));
}

std::unique_ptr<MainWindow> startMainWindow(FakeUiServices& ui, const ProgramFolder& folder)
{
    std::unique_ptr<MainWindow> window = MainWindow::create(ui, folder.path());
    if (window)
        window->show();
    return window;
}

Element makeElement(int length, int width, int quantity, const char* label)
{
    Element e;
    e.setLength(length);
    e.setWidth(width);
    e.setQuantity(static_cast<std::uint16_t>(quantity));
    e.setLabel(label);
    return e;
}

BoardMaterial catalogueBoard(const char* code, const char* label)
{
    BoardMaterial b;
    b.setCode(code);
    b.setLabel(label);
    b.setLength(2800);
    b.setWidth(2070);
    return b;
}

JobEdgeBand jobBand(std::uint16_t id, const char* code)
{
    JobEdgeBand b;
    b.setId(id);
    b.setCode(code);
    return b;
}

namespace {

// Looks from the event loop, never waiting on the stack: the UI-services double's own boxes
// (messages, questions, input boxes) are modal windows with a nested loop of their own, which
// must be able to end before the program's dialog comes up; they are not the dialog the step is
// for. The first look comes before anything else the dialog's loop has queued.
void stepWhenModal(std::function<void(QWidget*)> step, QDeadlineTimer deadline, int delayMs)
{
    QTimer::singleShot(delayMs, [step = std::move(step), deadline]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->objectName() == QLatin1String(FakeUiServices::kModalBoxName)) {
            if (deadline.hasExpired()) {
                ADD_FAILURE() << "no dialog came up";
                return;
            }
            stepWhenModal(std::move(step), deadline, 1);
            return;
        }
        step(modal);
        if (QApplication::activeModalWidget() == modal)
            modal->close();
    });
}

} // namespace

void whenModalShows(std::function<void(QWidget*)> step)
{
    stepWhenModal(std::move(step), QDeadlineTimer(10000), 0);
}

} // namespace korvadel::testing
