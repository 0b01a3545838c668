/*
 * Checks that elementsCsv writes a job's parts as a comma-separated UTF-8 list with a byte-order
 * mark, CRLF line ends and 32 columns. Material and band ids become codes, and the job's
 * information texts fill 20 INFO columns. exportElementsCsv must write exactly those bytes to a
 * file. The last test imports the export back through guessCsvImportOptions, decodeCsv and
 * buildCsvImport and expects every label and text unchanged, including those guarded against
 * spreadsheet formulas.
 */
#include <gtest/gtest.h>

#include "model/csv/csv_export.h"
#include "model/csv/csv_import.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using namespace korvadel::test;
using korvadel::scratch::ScratchFolder;

namespace {

// Byte-order mark, then 12 part columns and 20 information columns.
const std::string kHeader = "\xEF\xBB\xBF"
                            "RB,DUZINA,SIRINA,KOM,OZNAKA,MATERIJAL,TEKSTURA,PRIORITET,KT_GORE,KT_DOLE,KT_LEVO,KT_DESNO,"
                            "INFO1,INFO2,INFO3,INFO4,INFO5,INFO6,INFO7,INFO8,INFO9,INFO10,INFO11,INFO12,INFO13,"
                            "INFO14,INFO15,INFO16,INFO17,INFO18,INFO19,INFO20\r\n";

// Appending n commas to a row adds n empty fields after its last filled one.
std::string emptyFields(int n)
{
    return std::string(static_cast<std::size_t>(n), ',');
}

Job sampleJob()
{
    Job job;
    // The comma in "MDF,19" forces its cell to be quoted.
    job.materials = {makeBoard("IVERAL18", "Iveral"), makeBoard("MDF,19", "MDF")};
    job.edgeBands = {makeBand(3, "ABS22"), makeBand(7, "\x8A"
                                                       "T")}; // Windows-1250 S caron
    // No element refers to the record with id 0, so its text never appears in the output.
    job.addInfo = {makeInfo(0, {"not for id 0"}), makeInfo(2, {"rupe", "", "a \"b\"\r\nc"})};
    job.elements = {
        makeElement({.length = 720,
                     .width = 560,
                     .quantity = 2,
                     .label = "BOK, LEVI",
                     .edges = {3, 0, 7, 9},
                     .texture = 1,
                     .priority = 1,
                     .materialIndex = 2,
                     .addInfoId = 2}),
        makeElement({.length = 300,
                     .width = 200,
                     .quantity = 65535,
                     .label = "\xC8"
                              "ELO",
                     .materialIndex = 3}),
    };
    return job;
}

} // namespace

TEST(CsvExport, RowsHoldEveryColumn)
{
    // Row 1: materialIndex 2 is "MDF,19". Band 3 is ABS22 and band 7 is written in UTF-8, while
    // band 0 and the unknown band 9 stay empty. Info record 2 fills 3 fields and 17 commas fill
    // the rest. Row 2: material 3 does not exist, so its cell is empty.
    const std::string expected =
        kHeader + "1,720,560,2,\"BOK, LEVI\",\"MDF,19\",1,1,ABS22,,\xC5\xA0T,,rupe,,\"a \"\"b\"\"\r\nc\"" +
        emptyFields(17) + "\r\n" +
        "2,300,200,65535,\xC4\x8C"
        "ELO,,0,0,,,," +
        emptyFields(20) + "\r\n";
    EXPECT_EQ(elementsCsv(sampleJob()), expected);
    // A job without elements gives only the header.
    EXPECT_EQ(elementsCsv(Job{}), kHeader);
}

TEST(CsvExport, FileIsWrittenSafely)
{
    ScratchFolder dir;
    const Job job = sampleJob();
    // The file must hold the same bytes elementsCsv returns.
    ASSERT_EQ(exportElementsCsv(job, dir.file("lista.csv")), rc::Ok);
    const std::string text = elementsCsv(job);
    EXPECT_EQ(dir.read("lista.csv"), std::vector<std::uint8_t>(text.begin(), text.end()));
    // A write into a missing folder fails and leaves no other file behind.
    EXPECT_EQ(exportElementsCsv(job, dir.file("missing/lista.csv")), rc::FileAccessError);
    EXPECT_EQ(dir.files(), std::vector<std::string>{"lista.csv"});
}

TEST(CsvExport, FormulasAreGuardedAndTextsComeBackExactly)
{
    struct Case {
        std::string text;   // stored bytes of a label and of an information text
        std::string prefix; // how its cell starts in the file
    };
    // A leading "=", "+", "-", "@" or apostrophe gets an apostrophe in front. A leading space
    // makes the cell quoted, an "=" later in the text is left alone, and Windows-1250 bytes come
    // out in UTF-8.
    const std::vector<Case> cases = {
        {"=SUM(A1:A9)", "'="},   {"+381 11 222", "'+"}, {"-5 mm", "'-"},       {"@cmd", "'@"},
        {"'navodnik", "''"},     {"  razmak  ", "\"  "}, {"\x81\x83\x88\x90\x98", "\xC2\x81"},
        {"Polica = 2", "Polica"}, {"\x8A" "ipka", "\xC5\xA0"},
    };
    Job job;
    for (const Case& c : cases) {
        // Info ids count from 1, so each element refers to the record just added for it.
        job.addInfo.push_back(makeInfo(static_cast<std::uint16_t>(job.addInfo.size() + 1), {c.text}));
        job.elements.push_back(makeElement({.length = 100,
                                            .width = 50,
                                            .quantity = 1,
                                            .label = c.text,
                                            .addInfoId = static_cast<std::uint16_t>(job.addInfo.size())}));
    }
    // A tab or a line break first goes out guarded too (labels hold neither).
    job.addInfo.push_back(makeInfo(static_cast<std::uint16_t>(job.addInfo.size() + 1), {"\tx"}));
    job.elements.push_back(makeElement({.length = 100, .width = 50, .quantity = 1,
                                        .addInfoId = static_cast<std::uint16_t>(job.addInfo.size())}));

    const std::string csv = elementsCsv(job);
    std::vector<std::string> lines;
    // None of these texts holds a line break, so every CRLF ends a row.
    for (std::size_t start = 0, end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(csv.substr(start, end - start));
    ASSERT_EQ(lines.size(), cases.size() + 2);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Length and width are 100 and 50, so the first ",1," is the quantity field and the label
        // follows it.
        const std::string label = lines[i + 1].substr(lines[i + 1].find(",1,") + 3);
        EXPECT_TRUE(label.starts_with(cases[i].prefix)) << cases[i].text << " as " << label;
    }
    EXPECT_NE(lines.back().find(",'\tx"), std::string::npos) << lines.back();

    // Importing must strip each guard and return the stored bytes.
    const CsvImportOptions options = guessCsvImportOptions(csv);
    const CsvImport back = buildCsvImport(decodeCsv(csv, options.delimiter, options.encoding), options, {});
    ASSERT_TRUE(back.bad.empty());
    ASSERT_EQ(back.job.elements.size(), job.elements.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Element& e = back.job.elements[i];
        EXPECT_EQ(std::string(e.labelView()), cases[i].text);
        ASSERT_NE(e.addInfoId(), 0) << cases[i].text;
        // Records are numbered from 1 in order, so id minus one indexes them.
        EXPECT_EQ(std::string(back.job.addInfo.at(e.addInfoId() - 1u).fieldView(1)), cases[i].text);
    }
    EXPECT_EQ(std::string(back.job.addInfo.at(back.job.elements.back().addInfoId() - 1u).fieldView(1)), "\tx");
}
