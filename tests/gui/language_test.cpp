// The language of the windows: the choice by locale and by the program folder's file, the texts
// of the windows and of the Qt-free printouts in English and Serbian, and the source texts (and
// korvadel-tab's identity) when no language is installed.

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include "model/lists/catalogue_editing.h"
#include "platform/language.h"
#include "print/print_frame.h"
#include "shell/settings_dialog.h"
#include "fake_ui_services.h"
#include "gui_fixture.h"
#include "util/ui_text.h"

namespace korvadel::testing {
namespace {

// Leaves the source language behind, as every other test expects.
struct LanguageTest : ::testing::Test {
    // Runs even when a fatal assertion ends the test body early, so a failing case still leaves
    // the source language installed.
    void TearDown() override { installLanguage(Language::Source); }
};

// The locale table shows three outcomes: any "sr" locale gives Serbian whatever its territory,
// encoding or modifier; "C", "POSIX", "C.UTF-8" and the empty locale give the untranslated source
// texts; every other language, Croatian included, falls back to English.
TEST_F(LanguageTest, LocaleAndCodesChooseTheLanguage)
{
    const struct {
        const char* locale;
        Language language;
    } cases[] = {
        {"sr_RS.UTF-8", Language::Serbian}, {"sr_RS@latin", Language::Serbian}, {"sr", Language::Serbian},
        {"C", Language::Source},            {"POSIX", Language::Source},         {"C.UTF-8", Language::Source},
        {"", Language::Source},             {"en_GB.UTF-8", Language::English},  {"de_DE.UTF-8", Language::English},
        {"hr_HR.UTF-8", Language::English},
    };
    // Each check streams its locale, so a failing case names the one that broke.
    for (const auto& c : cases)
        EXPECT_EQ(languageForLocale(QString::fromLatin1(c.locale)), c.language) << c.locale;

    EXPECT_EQ(languageFromCode(QStringLiteral("en")), Language::English);
    EXPECT_EQ(languageFromCode(QStringLiteral("sr")), Language::Serbian);
    EXPECT_EQ(languageFromCode(QStringLiteral("source")), Language::Source);
    // An unknown code gives no language at all rather than a fallback.
    EXPECT_EQ(languageFromCode(QStringLiteral("de")), std::nullopt);
    // Each of the three languages must survive a round trip through its code.
    for (Language l : {Language::Source, Language::English, Language::Serbian})
        EXPECT_EQ(languageFromCode(languageCode(l)), l);
}

TEST_F(LanguageTest, TheChoiceIsKeptInTheProgramFolderOutsideSetupDat)
{
    // The temporary folder is removed when it goes out of scope, so every run starts with nothing
    // stored.
    QTemporaryDir folder;
    const std::string dir = folder.path().toStdString();
    // A folder with no stored choice reports none.
    EXPECT_EQ(storedLanguage(dir), std::nullopt);
    ASSERT_TRUE(storeLanguage(dir, Language::English));
    EXPECT_EQ(storedLanguage(dir), Language::English);
    ASSERT_TRUE(storeLanguage(dir, Language::Source));
    EXPECT_EQ(storedLanguage(dir), Language::Source);
    // Storing no language clears the stored choice, and the next read reports none again.
    ASSERT_TRUE(storeLanguage(dir, std::nullopt));
    EXPECT_EQ(storedLanguage(dir), std::nullopt);
    // None of these calls may create Setup.Dat.
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("Setup.Dat"))));
}

TEST_F(LanguageTest, WindowsAndPrintoutsSpeakTheInstalledLanguage)
{
    // For each language the table holds the texts it expects from four places: the main window and
    // the settings dialog through Qt's translations, the printouts through uiText, and the
    // "Messages" context.
    const struct {
        Language language;
        const char* load;
        const char* settings;
        const char* quoteTitle;
        const char* message;
    } cases[] = {
        {Language::Source, "Ucitaj", "Podesavanja", "P O N U D A", "Niste ispravno izabrali materijal!"},
        {Language::English, "Load", "Settings", "Q U O T E", "You did not choose a valid material!"},
        {Language::Serbian, "U\u010Ditaj", "Pode\u0161avanja", "P O N U D A", "Niste ispravno izabrali materijal!"},
    };
    for (const auto& c : cases) {
        // Each case installs over the one before it, so switching between the languages is tested,
        // not only installing one.
        installLanguage(c.language);
        EXPECT_EQ(installedLanguage(), c.language);
        EXPECT_EQ(QCoreApplication::translate("korvadel::MainWindow", "Ucitaj"), QString::fromUtf8(c.load));
        EXPECT_EQ(QCoreApplication::translate("korvadel::SettingsDialog", "Podesavanja"), QString::fromUtf8(c.settings));
        EXPECT_EQ(uiText("Printouts", "P O N U D A"), c.quoteTitle);
        EXPECT_EQ(QCoreApplication::translate("Messages", "Niste ispravno izabrali materijal!"),
                  QString::fromUtf8(c.message));
    }
    installLanguage(Language::Serbian);
    // Serbian turns the source's plain-letter texts into their forms with diacritics in the
    // Qt-free tables too.
    EXPECT_EQ(uiText("Grids", "SIRINA"), "\u0160IRINA");
    EXPECT_EQ(uiText("Printouts", "KOLICINA"), "KOLI\u010CINA");
    // A text no table holds comes back as it is.
    EXPECT_EQ(uiText("Printouts", "Korvadel"), "Korvadel");
    installLanguage(Language::Source);
    // With the source language installed, uiText gives its key back unchanged.
    EXPECT_EQ(uiText("Printouts", "KOLICINA"), "KOLICINA");
}

// Texts kept in Qt-free tables and joined in the printouts are marked for the translations too.
TEST_F(LanguageTest, CatalogueColumnsAndThePapersJobLineSpeakEnglish)
{
    // With English installed, every column title of all four catalogue kinds must differ from its
    // source text; a title that comes back unchanged was never translated.
    installLanguage(Language::English);
    for (CatalogueKind kind :
         {CatalogueKind::Boards, CatalogueKind::Bands, CatalogueKind::Items, CatalogueKind::Recommended})
        for (const CatalogueField& field : catalogueFields(kind))
            EXPECT_NE(QCoreApplication::translate("CatalogueWindow", field.title), QString::fromLatin1(field.title))
                << field.title;
    EXPECT_EQ(QCoreApplication::translate("CatalogueWindow", "Sifra ploce"), QStringLiteral("Board code"));

    // jobLine puts a label before the order code, the customer and the job name, and joins the
    // parts with "  |  ".
    Job job;
    job.jobCode = "K7MX4A";
    job.customerName = "Marko";
    EXPECT_EQ(print::jobLine(job, {"Kuhinja", "14.12.2026."}),
              "Order K7MX4A  |  Customer: Marko  |  Job: Kuhinja  |  14.12.2026.");
    installLanguage(Language::Source);
    // The same line in the source language uses the source labels.
    EXPECT_EQ(print::jobLine(job, {"Kuhinja", "14.12.2026."}),
              "Nalog K7MX4A  |  Kupac: Marko  |  Posao: Kuhinja  |  14.12.2026.");
}

TEST_F(LanguageTest, SettingsDialogOffersTheChoiceAndSaysWhenItApplies)
{
    FakeUiServices ui;
    // The dialog is built with the fake services and the workshop settings, and no stored
    // language.
    SettingsDialog dialog(ui, workshopSettings());
    QComboBox* box = dialog.languageBox();
    ASSERT_NE(box, nullptr);
    // The box has as many entries as the four values the loop below sets: the three languages and
    // no choice.
    EXPECT_EQ(box->count(), 4);
    // With no stored choice the dialog reports none.
    EXPECT_EQ(dialog.language(), std::nullopt);
    for (std::optional<Language> l : {std::optional<Language>(Language::English), std::optional<Language>(Language::Serbian),
                                      std::optional<Language>(Language::Source), std::optional<Language>()}) {
        dialog.setLanguage(l);
        EXPECT_EQ(dialog.language(), l);
    }
    // The phrase may sit in any label of the dialog; the test needs only one label that says the
    // choice takes effect at the next start.
    bool saysNextStart = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        saysNextStart |= label->text().contains(QStringLiteral("sledeceg pokretanja"));
    EXPECT_TRUE(saysNextStart);
}

} // namespace
} // namespace korvadel::testing
