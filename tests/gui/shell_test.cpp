// Start-up and shutdown of the main window, its toolbar, the About box and the wallpaper.

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include "gui_fixture.h"
#include "jobwindow/job_window.h"
#include "shell/job_commands_ui.h"
#include "model/files/startup_files.h"
#include "model/screens/job_settings.h"
#include "platform/jpeg_decoder.h"
#include "platform/window_placement.h"
#include "shell/about_box.h"
#include "shell/wallpaper.h"
#include "util/atomic_file.h"
#include "util/program_version.h"

namespace korvadel::testing {
namespace {

// An empty program folder, with no settings at all: creation returns no window and exactly one
// message, which names setup.bak in that folder with code -149.
TEST(StartUp, WithoutSettingsTheProgramEndsWithTheBackupNamed)
{
    FakeUiServices ui;
    ProgramFolder folder;
    EXPECT_EQ(MainWindow::create(ui, folder.path()), nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], QStringLiteral("Error loading file [") + folder.file(QStringLiteral("setup.bak")) +
                                  QStringLiteral("]\rError: -149 [File not found]"));
}

// Each toolbar button is found by object name, and its default action's caption, tooltip, status
// hint and enabled state are compared exactly.
TEST(StartUp, ToolbarCommandsWithTheirHints)
{
    FakeUiServices ui;
    ProgramFolder folder;
    folder.writeSettings(workshopSettings());
    auto main = startMainWindow(ui, folder);
    ASSERT_TRUE(main);
    EXPECT_TRUE(ui.messages.empty());
    struct Button {
        const char* name;
        const char* caption;
        const char* tooltip;
        const char* status;
        bool enabled;
    };
    const Button buttons[] = {
        {"ToolButton13", "Nova", "Nova baza", "Kreiranje nove baze podataka", true},
        {"ToolButton14", "Ucitaj", "Ucitavanje podataka", "Ucitavanje podataka uz fajla", true},
        {"ToolButton15", "Snimi", "Snimanje podataka", "Snimanje podataka u fajl", false}, // no job window yet
        {"ToolButton10", "Dodvanje", "Dodavanje", "Dodavanje podataka u aktivni prozor", true},
        {"ToolButton2", "Stampanje", "Stampanje", "Stampanje spiska elemenata", false},
    };
    for (const Button& b : buttons) {
        // ASSERT stops the loop before defaultAction would be called on a missing button.
        auto* button = main->findChild<QToolButton*>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        QAction* action = button->defaultAction();
        EXPECT_EQ(action->text(), QString::fromLatin1(b.caption));
        EXPECT_EQ(action->toolTip(), QString::fromLatin1(b.tooltip));
        EXPECT_EQ(action->statusTip(), QString::fromLatin1(b.status));
        EXPECT_EQ(action->isEnabled(), b.enabled) << b.name;
    }
}

TEST(StartUp, ActivationMakesHintsAppearSoon)
{
    FakeUiServices ui;
    ProgramFolder folder;
    folder.writeSettings(workshopSettings());
    auto main = startMainWindow(ui, folder);
    ASSERT_TRUE(main);
    // After activation, the application style's tooltip wake-up delay is 50 ms.
    main->windowActivated();
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 50);
}

TEST(StartUp, DamagedFilesAreReportedAndStartUpGoesOn)
{
    FakeUiServices ui;
    ProgramFolder folder;
    folder.writeSettings(workshopSettings());
    // Writes two files of zero bytes, 300 and 97461 bytes long. Each exists but does not load: one
    // is reported as corrupted (-148) and the other as an unexpected error (-142).
    for (const auto& [name, size] : {std::pair{"KTraka.T01", 300}, std::pair{"CSVIn.dat", 97461}}) {
        QFile f(folder.file(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, '\0'));
    }
    // Start-up still succeeds, with an empty edge-band catalogue.
    auto main = startMainWindow(ui, folder);
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->edgeBandCatalogue().empty());
    // One message for each damaged file, in this order, and nothing else.
    EXPECT_EQ(ui.messages,
              (std::vector<QString>{
                  QStringLiteral("Error loading kant types (\"") + folder.file(QStringLiteral("KTraka.T01")) +
                      QStringLiteral("\")\rError: -148 [File is corrupted]"),
                  QStringLiteral("Error loading import CSV profiles (\"") + folder.file(QStringLiteral("CSVIn.dat")) +
                      QStringLiteral("\")\rError: -142 [Unexpected error]")}));
}

// The stored length unit 2, cycled once, must reach Setup.Dat as 3 when the window closes.
TEST(StartUp, ShutdownWritesWindowStateAndSettings)
{
    FakeUiServices ui;
    ProgramFolder folder;
    SettingsBlock settings = workshopSettings();
    settings.setLengthUnit(2);
    folder.writeSettings(settings);
    {
        // The window lives in this block, so its closing and destruction finish before the files
        // are read.
        auto main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
        main->cycleLengthUnit();
        EXPECT_TRUE(main->close());
    }
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("UserInt.dat"))));
    QFile setup(folder.file(QStringLiteral("Setup.Dat")));
    ASSERT_TRUE(setup.open(QIODevice::ReadOnly));
    const QByteArray bytes = setup.readAll();
    // Setup.Dat must be exactly 7648 bytes, the span that fromBytes is given.
    ASSERT_EQ(bytes.size(), 7648);
    const SettingsBlock written =
        SettingsBlock::fromBytes({reinterpret_cast<const std::uint8_t*>(bytes.constData()), 7648});
    EXPECT_EQ(written.lengthUnit(), 3);
    EXPECT_EQ(written.programTitle(), "Korvadel pro input");
}

// Two programs on one program folder (two computers on a share): a settings change made in one
// is shown by the other's open jobs, and is not undone when the other one exits.
TEST(StartUp, ASettingsChangeOfAnotherProgramIsTakenOverAndKeptAtExit)
{
    FakeUiServices firstUi;
    FakeUiServices secondUi;
    ProgramFolder folder;
    SettingsBlock settings = workshopSettings();
    // The saw kerf on disc starts at 4, so takeover can be seen as 4 becoming 5.
    settings.setSawKerf(4);
    folder.writeSettings(settings);
    auto first = startMainWindow(firstUi, folder);
    auto second = startMainWindow(secondUi, folder);
    ASSERT_TRUE(first && second);
    // A job window in the second program, whose own settings must follow the values taken over.
    JobWindow* job = second->commands().newJob();
    ASSERT_NE(job, nullptr);

    SettingsBlock changed = first->settings();
    changed.setSawKerf(5);
    first->applySettings(changed);
    // The second program reads the first program's kerf 5 from disc, and both its own settings and
    // the job window's copy show 5.
    second->takeOverSettingsFromDisc();
    EXPECT_EQ(second->settings().sawKerf(), 5);
    EXPECT_EQ(job->jobSettings().block().sawKerf(), 5);

    // The second one's own change, made without a look at the disc in between, goes over the
    // first one's.
    SettingsBlock unit = second->settings();
    unit.setLengthUnit(3);
    first->applySettings([&] {
        SettingsBlock again = first->settings();
        again.setSawKerf(6);
        return again;
    }());
    second->applySettings(unit);
    EXPECT_EQ(second->settings().sawKerf(), 6);
    // Both exits write the settings, and disc keeps kerf 6 and unit 3, so neither exit undid the
    // other's change.
    EXPECT_TRUE(first->close());
    EXPECT_TRUE(second->close());
    SettingsBlock onDisc;
    ASSERT_EQ(readSettingsFile(folder.file(QStringLiteral("Setup.Dat")).toStdString(), onDisc), rc::Ok);
    EXPECT_EQ(onDisc.sawKerf(), 6);
    EXPECT_EQ(onDisc.lengthUnit(), 3);
    EXPECT_TRUE(firstUi.messages.empty());
    EXPECT_TRUE(secondUi.messages.empty());
}

TEST(StartUp, ShutdownThatCannotWriteTheSettingsKeepsThemAndSaysSo)
{
    FakeUiServices ui;
    ProgramFolder folder;
    folder.writeSettings(workshopSettings());
    QFile before(folder.file(QStringLiteral("Setup.Dat")));
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // The original bytes, to show after the failed write that Setup.Dat was left untouched.
    const QByteArray previous = before.readAll();
    before.close();
    {
        auto main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
        // A change, so that shutdown has settings to write.
        main->cycleLengthUnit();
        // The settings no longer fit: every write beyond 4 KB comes up short, as on a full share.
        ignoreFileSizeLimitSignal();
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        // 4096 bytes is below the 7648-byte settings file, so writing its temporary copy fails
        // partway.
        small.rlim_cur = 4096;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // Close still returns true although the settings could not be written.
        EXPECT_TRUE(main->close());
        ::setrlimit(RLIMIT_FSIZE, &saved);
    }
    QFile after(folder.file(QStringLiteral("Setup.Dat")));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Byte for byte the same, because the failed write went to a temporary file that never
    // replaced Setup.Dat.
    EXPECT_EQ(after.readAll(), previous);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back(),
              QStringLiteral("Error saving file [") + folder.file(QStringLiteral("Setup.Dat")) +
                  QStringLiteral("]\rwriting the temporary file: File too large\rError: -143 [Disc became full?]"));
    // No hidden temporary ".Setup.Dat*" file is left behind.
    EXPECT_EQ(QDir(QString::fromStdString(folder.path()))
                  .entryList(QStringList{QStringLiteral(".Setup.Dat*")}, QDir::Hidden | QDir::Files),
              QStringList{});
}

TEST(AboutBox, LinksOpenThroughTheDesktopOrSayFailed)
{
    FakeUiServices ui;
    AboutBox about(ui);
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("ProductName"))->text(), QStringLiteral("Korvadel Pro Input"));
    // The version and its date are the build's, as every other text of the version.
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Version"))->text(),
              QStringLiteral("Verzija ") + QString::fromStdString(std::string(programVersion())));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label3"))->text(),
              QString::fromStdString(std::string(programReleaseDate())));
    // With the shell succeeding, opening a link gives no message. Then the shell fails, and a link
    // activated through Label2's signal must lead to a "Failed" message after the shell attempt.
    about.openLink(QString::fromLatin1(AboutBox::kHomePage));
    EXPECT_TRUE(ui.messages.empty());
    ui.shellSucceeds = false;
    emit about.findChild<QLabel*>(QStringLiteral("Label2"))->linkActivated(QString::fromLatin1(AboutBox::kProgramPage));
    EXPECT_EQ(ui.events, (QStringList{QStringLiteral("shell ") + QString::fromLatin1(AboutBox::kHomePage),
                                      QStringLiteral("shell ") + QString::fromLatin1(AboutBox::kProgramPage),
                                      QStringLiteral("message Failed")}));
    QPushButton* ok = about.findChild<QPushButton*>(QStringLiteral("OKButton"));
    ok->click();
    // Clicking OK accepts the dialog.
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST(Wallpaper, ScreenSizesChooseTheSource)
{
    // Five exact sizes pick classes 1 to 5. The other listed sizes give 6, except 640x480, which
    // gives 2.
    const std::pair<QSize, int> cases[] = {
        {{800, 600}, 1},   {{1024, 768}, 2}, {{1024, 600}, 3}, {{1280, 800}, 4}, {{1280, 1024}, 5},
        {{1600, 1200}, 6}, {{1366, 768}, 6}, {{1152, 864}, 6}, {{1280, 720}, 6}, {{640, 480}, 2},
    };
    for (const auto& [screen, n] : cases)
        EXPECT_EQ(wallpaperClass(screen), n) << screen.width() << "x" << screen.height();
}

TEST(Wallpaper, ComplementedJpegIsDecodedAndTheTemporaryFilesGo)
{
    ProgramFolder folder;
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "JPG"));
    // Every byte is complemented, as the wallpaper source is stored.
    for (char& c : jpeg)
        c = static_cast<char>(~c);
    // 1920x1080 is none of the exact sizes in the class test, and its picture is found in the
    // class 6 source.
    QFile source(folder.file(QStringLiteral("WallPaper6.dat")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(jpeg);
    source.close();
    // A leftover WallPaper.bmp that preparing the wallpaper must remove.
    QFile stale(folder.file(QStringLiteral("WallPaper.bmp")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    const QImage image = prepareWallpaper(folder.path(), QSize(1920, 1080));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(16, 8));
    // The decoded pixel stays clearly red despite JPEG loss; the fill's red was 200.
    EXPECT_GT(qRed(image.pixel(4, 4)), 150);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("WallPaper.jpg"))));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("WallPaper.bmp"))));

    // No source for this screen class: no picture.
    EXPECT_TRUE(prepareWallpaper(folder.path(), QSize(800, 600)).isNull());
}

TEST(Wallpaper, JpegClaimingAHugeSizeIsRefusedBeforeAllocating)
{
    ProgramFolder folder;
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "JPG"));
    // The frame header (FF C0): length, precision, then height and width, big-endian.
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GE(frame, 0);
    // After the two marker bytes, two length bytes and one precision byte, the height starts at
    // offset 5 and the width at 7. Both become 30000 (0x75, 0x30), which claims 900 million
    // pixels.
    for (int i : {5, 7}) {
        jpeg[frame + i] = static_cast<char>(30000 >> 8);
        jpeg[frame + i + 1] = static_cast<char>(30000 & 0xFF);
    }
    QFile f(folder.file(QStringLiteral("huge.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(jpeg);
    f.close();
    EXPECT_TRUE(decodeJpegFile(folder.file(QStringLiteral("huge.jpg"))).isNull());
}

TEST(Wallpaper, DamagedJpegGivesNoPicture)
{
    ProgramFolder folder;
    QFile f(folder.file(QStringLiteral("bad.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Valid start and APP0 markers followed by text. Both this file and a missing one decode to a
    // null image.
    f.write("\xFF\xD8\xFF\xE0 not really a jpeg");
    f.close();
    EXPECT_TRUE(decodeJpegFile(folder.file(QStringLiteral("bad.jpg"))).isNull());
    EXPECT_TRUE(decodeJpegFile(folder.file(QStringLiteral("missing.jpg"))).isNull());
}

TEST(WindowPlacement, StoredValuesApplyOnlyWhenTheyFitTheScreen)
{
    const QSize screen(1280, 1024);
    const QRect fallback(40, 40, 700, 500);
    struct Case {
        int width, height, left, top;
        QRect expected;
    };
    // Width 1 and width 1280 (not below the 1280-wide screen) fall back to 700. 1279x1023 fits.
    // Left -10 keeps the fallback left of 40, and top 1024 keeps the fallback top of 40.
    const Case cases[] = {
        {600, 400, 10, 20, QRect(10, 20, 600, 400)},
        {1, 400, 10, 20, QRect(10, 20, 700, 400)},    // width 1 ignored
        {1280, 400, 10, 20, QRect(10, 20, 700, 400)}, // not smaller than the screen: ignored
        {1279, 1023, 0, 0, QRect(0, 0, 1279, 1023)},
        {600, 400, -10, 20, QRect(40, 20, 600, 400)},  // left -10 keeps the default left
        {600, 400, 10, 1024, QRect(10, 40, 600, 400)}, // top off the screen
    };
    for (const Case& c : cases) {
        WindowPlacement p;
        // Marks the record as stored; a record that was never marked is not applied, as shown
        // below.
        p.setValid(1);
        p.setWidth(c.width);
        p.setHeight(c.height);
        p.setLeft(c.left);
        p.setTop(c.top);
        EXPECT_EQ(restoredGeometry(p, fallback, screen, screen).geometry, c.expected)
            << c.width << " " << c.height << " " << c.left << " " << c.top;
    }
    WindowPlacement invalid; // never saved: centred
    // The fallback size 700x500 is centred on the 900x700 size: (900-700)/2 = 100 and (700-500)/2
    // = 100.
    EXPECT_EQ(restoredGeometry(invalid, fallback, screen, QSize(900, 700)).geometry, QRect(100, 100, 700, 500));
    WindowPlacement minimised;
    minimised.setValid(1);
    minimised.setState(WindowPlacement::Minimised);
    // A minimised state is not restored as maximised; a maximised state is.
    EXPECT_FALSE(restoredGeometry(minimised, fallback, screen, screen).maximised);
    minimised.setState(WindowPlacement::Maximised);
    EXPECT_TRUE(restoredGeometry(minimised, fallback, screen, screen).maximised);
}

} // namespace
} // namespace korvadel::testing
