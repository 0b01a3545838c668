/*
 * Tests that elementsCsv turns a Job's elements into CSV text, and that exportElementsCsv writes
 * exactly that text to a file. The text starts with a fixed header of 32 columns, and every line
 * ends in CRLF. Each element gives one row numbered from 1. The material is looked up by its
 * 1-based index, each band by its id and the info texts by addInfoId, and an unmatched reference
 * leaves its field empty. Fields holding a comma, a quote or a line break are quoted, with inner
 * quotes doubled. Stored text is re-encoded on the way out, so the expected bytes differ from the
 * job's.
 */
#include <gtest/gtest.h>

#include "model/csv_export.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using namespace korvadel::test;
using korvadel::scratch::ScratchFolder;

namespace {

const std::string kHeader = "\xEF\xBB\xBF"
                            "RB,DUZINA,SIRINA,KOM,OZNAKA,MATERIJAL,TEKSTURA,PRIORITET,KT_GORE,KT_DOLE,KT_LEVO,KT_DESNO,"
                            "INFO1,INFO2,INFO3,INFO4,INFO5,INFO6,INFO7,INFO8,INFO9,INFO10,INFO11,INFO12,INFO13,"
                            "INFO14,INFO15,INFO16,INFO17,INFO18,INFO19,INFO20\r\n";

// n commas after the last filled field give n trailing empty fields.
std::string emptyFields(int n)
{
    return std::string(static_cast<std::size_t>(n), ',');
}

Job sampleJob()
{
    Job job;
    job.materials = {makeBoard("IVERAL18", "Iveral"), makeBoard("MDF,19", "MDF")};
    // Band ids 3 and 7 are sparse, so a band reference is resolved by id, not by position in the
    // list.
    job.edgeBands = {makeBand(3, "ABS22"), makeBand(7, "\x8A"
                                                       "T")}; // Windows-1250 S caron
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
    // Row 1: materialIndex 2 picks "MDF,19", which is quoted for its comma. Edges {3,0,7,9} give
    // ABS22, an empty field, band 7 re-encoded, and an empty field because there is no band 9.
    // Info 2 fills INFO1 to INFO3, the third with doubled quotes and an embedded CRLF, and 17
    // commas leave INFO4 to INFO20 empty. Row 2: materialIndex 3 has no material, so that field is
    // empty. Quantity 65535 is written in full, and no info fills its fields even though an info
    // record with id 0 exists.
    const std::string expected =
        kHeader + "1,720,560,2,\"BOK, LEVI\",\"MDF,19\",1,1,ABS22,,\xC5\xA0T,,rupe,,\"a \"\"b\"\"\r\nc\"" +
        emptyFields(17) + "\r\n" +
        "2,300,200,65535,\xC4\x8C"
        "ELO,,0,0,,,," +
        emptyFields(20) + "\r\n";
    EXPECT_EQ(elementsCsv(sampleJob()), expected);
    // A job without elements still gets the header line.
    EXPECT_EQ(elementsCsv(Job{}), kHeader);
}

TEST(CsvExport, FileIsWrittenSafely)
{
    ScratchFolder dir;
    const Job job = sampleJob();
    ASSERT_EQ(exportElementsCsv(job, dir.file("lista.csv")), rc::Ok);
    const std::string text = elementsCsv(job);
    EXPECT_EQ(dir.read("lista.csv"), std::vector<std::uint8_t>(text.begin(), text.end()));
    // A path in a folder that does not exist fails with FileAccessError. The check on the next
    // line confirms the failed write left no file behind in the scratch folder.
    EXPECT_EQ(exportElementsCsv(job, dir.file("missing/lista.csv")), rc::FileAccessError);
    EXPECT_EQ(dir.files(), std::vector<std::string>{"lista.csv"});
}
