#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/csv/csv_export.h"
#include "model/csv/csv_import.h"
#include "model/commands/merge_commands.h"
#include "model/csv/csv_reader.h"
#include "model/files/job_file.h"
#include "model/lists/side_lists.h"
#include "util/codec.h"
#include "support/element_builders.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using namespace korvadel::test;
using korvadel::scratch::ScratchFolder;

namespace {

std::vector<std::vector<std::string>> fieldsOf(const std::vector<CsvRecord>& records)
{
    std::vector<std::vector<std::string>> out;
    for (const CsvRecord& r : records)
        out.push_back(r.fields);
    return out;
}

CsvImport importText(const std::string& text, std::string_view defaultMaterial = {})
{
    const CsvImportOptions options = guessCsvImportOptions(text);
    return buildCsvImport(decodeCsv(text, options.delimiter, options.encoding), options, defaultMaterial);
}

} // namespace

TEST(CsvReader, QuotingAsRfc4180)
{
    struct Case {
        std::string text;
        std::vector<std::vector<std::string>> fields;
        std::vector<std::size_t> lines;
        bool firstUnclosed = false;
    };
    const std::vector<Case> cases = {
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"\"x,y\",\"say \"\"hi\"\"\"\n", {{"x,y", "say \"hi\""}}, {1}},
        {"\"two\r\nlines\",z\r\nnext,\r\n", {{"two\r\nlines", "z"}, {"next", ""}}, {1, 3}},
        {"a,,\n\n\n,b\n", {{"a", "", ""}, {"", "b"}}, {1, 4}},
        {"\"\"\n", {{""}}, {1}},
        // A quote never closed ends with its line; what follows is read again.
        {"\"open,\nrest", {{"open,"}, {"rest"}}, {1, 2}, true},
        {"a,\"b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 2}, true},
        {"a\rb\r", {{"a"}, {"b"}}, {1, 2}},
        // A label missing its closing quote does not run on to the next quote of the file.
        {"\"open,100,200\nBok,300,400\n\"Vrata\",500,600\n",
         {{"open,100,200"}, {"Bok", "300", "400"}, {"Vrata", "500", "600"}},
         {1, 2, 3},
         true},
        {"\"openly\"quoted,1\nnext,2\n", {{"openly\"quoted,1"}, {"next", "2"}}, {1, 2}, true},
        // ... nor to the quote that ends the next row's label: a quote that runs over a line
        // break and takes a delimiter in swallowed a row, wherever the label column stands.
        {"\"Vrata,500,600\nPolica\",300,400\n", {{"Vrata,500,600"}, {"Polica\"", "300", "400"}}, {1, 2}, true},
        {"500,600,\"Vrata\n300,400,Polica\"\nnext,1\n",
         {{"500", "600", "Vrata"}, {"300", "400", "Polica\""}, {"next", "1"}},
         {1, 2, 3},
         true},
        {"500,\"Vrata;\r\nlijeva\",600\n", {{"500", "Vrata;\r\nlijeva", "600"}}, {1}}, // no comma in it
    };
    for (const Case& c : cases) {
        const std::vector<CsvRecord> records = readCsv(c.text, ',');
        EXPECT_EQ(!records.empty() && records.front().unclosedQuote, c.firstUnclosed) << c.text;
        EXPECT_EQ(fieldsOf(records), c.fields) << c.text;
        std::vector<std::size_t> lines;
        for (const CsvRecord& r : records)
            lines.push_back(r.line);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(CsvReader, GuessesDelimiterAndEncoding)
{
    EXPECT_EQ(guessCsvDelimiter("a;b;c\n1;2,5;3\n"), ';');
    EXPECT_EQ(guessCsvDelimiter("a\tb\n1\t2\n"), '\t');
    EXPECT_EQ(guessCsvDelimiter("\"a;b\",c\n1,2\n"), ',');
    EXPECT_EQ(guessCsvDelimiter("one column\n"), ',');
    EXPECT_EQ(guessTextEncoding("\xEF\xBB\xBF\xC5\xA0irina"), TextEncoding::Utf8);
    EXPECT_EQ(guessTextEncoding("plain"), TextEncoding::Utf8);
    EXPECT_EQ(guessTextEncoding("\x8Airina"), TextEncoding::Windows1250); // Š in Windows-1250
    EXPECT_EQ(guessTextEncoding("ab\xC5"), TextEncoding::Windows1250);     // cut sequence
}

// A file with more rows than a job can hold is refused before any element is built, and its
// reading stops one row past the limit instead of holding millions of rows.
TEST(CsvImport, MoreRowsThanAJobHoldsAreRefusedBeforeBuilding)
{
    const auto rows = [](std::size_t n) {
        std::string text = "length,width\n";
        for (std::size_t i = 0; i < n; ++i)
            text += "100,50\n";
        return text;
    };
    EXPECT_EQ(decodeCsv(rows(70000), ',', TextEncoding::Utf8).records.size(), kMaxCsvRecords);
    const CsvImport tooMany = importText(rows(kMaxJobElements + 1));
    EXPECT_NE(tooMany.mappingProblem.find("vise od 65535 redova"), std::string::npos) << tooMany.mappingProblem;
    EXPECT_TRUE(tooMany.job.elements.empty());
    const CsvImport full = importText(rows(kMaxJobElements));
    EXPECT_EQ(full.mappingProblem, "");
    EXPECT_EQ(full.job.elements.size(), kMaxJobElements);
}

// A row of more columns than a parts list has, or a line longer than one, is no parts list:
// reading stops at it, before millions of fields are built, and the whole text is refused with
// one line that names the row. The limits themselves are allowed.
TEST(CsvImport, TooManyColumnsOrTooLongALineRefuseTheTextInOneLine)
{
    struct Case {
        std::string text;
        std::string problem; // empty: imported
    };
    const std::string widest = "length,width" + std::string(kMaxCsvFields - 2, ',') + "\n100,50\n";
    const std::string longest = "length,width,label\n100,50," + std::string(kMaxCsvLineBytes - 7, 'x') + "\n";
    const Case cases[] = {
        {widest, ""},
        {longest, ""},
        // A first line of two million commas.
        {std::string(2'000'000, ',') + "\n100,50\n",
         "Red 1 ima vise od 256 kolona, koliko najvise moze imati spisak za uvoz. Nista nije uvezeno."},
        {"length,width\n100,50\n\n100,50" + std::string(kMaxCsvFields - 1, ',') + "\n",
         "Red 4 ima vise od 256 kolona, koliko najvise moze imati spisak za uvoz. Nista nije uvezeno."},
        {longest + "100,50,x\n\"two\nlines\"," + std::string(kMaxCsvLineBytes, 'y') + "\n",
         "Red 5 je duzi od 65536 bajtova, koliko najvise moze imati red spiska za uvoz. Nista nije uvezeno."},
        {std::string(kMaxCsvLineBytes + 1, 'z'),
         "Red 1 je duzi od 65536 bajtova, koliko najvise moze imati red spiska za uvoz. Nista nije uvezeno."},
    };
    for (const Case& c : cases) {
        const CsvImport result = importText(c.text);
        EXPECT_EQ(result.mappingProblem, c.problem) << c.text.substr(0, 40);
        EXPECT_EQ(result.job.elements.empty(), !c.problem.empty());
        CsvLimitFault fault;
        for (const CsvRecord& record : readCsv(c.text, ',', static_cast<std::size_t>(-1), &fault))
            EXPECT_LE(record.fields.size(), kMaxCsvFields);
        EXPECT_EQ(fault.happened(), !c.problem.empty());
    }
    // Also with the delimiter another choice makes of the text.
    const std::string semicolons = "length;width" + std::string(300, ';') + "\n";
    EXPECT_EQ(decodeCsv(semicolons, ',', TextEncoding::Utf8).problem, "");
    EXPECT_NE(decodeCsv(semicolons, ';', TextEncoding::Windows1250).problem, "");
}

// The row a quote left open would have swallowed is read on its own, and the row with the open
// quote is left out with the stray quote's reason.
TEST(CsvImport, AnOpenQuoteThatReachesTheNextLabelsQuoteIsReported)
{
    const CsvImport result = importText("label,length,width\n\"Vrata,500,600\nPolica\",300,400\nDno,200,100\n");
    ASSERT_EQ(result.bad.size(), 1u);
    EXPECT_EQ(result.bad[0].line, 2u);
    EXPECT_EQ(result.bad[0].reason, "navodnik nije zatvoren");
    ASSERT_EQ(result.job.elements.size(), 2u);
    EXPECT_EQ(result.job.elements[0].length(), 300);
    EXPECT_EQ(result.job.elements[1].label(), "Dno");
}

TEST(CsvImport, GuessesOptionsFromTheText)
{
    // A spreadsheet's semicolons, a header in Windows-1250, a repeated name mapping its first column.
    const CsvImportOptions a = guessCsvImportOptions("Naziv;\x8Airina;Du\x9Eina;Kom;Kom\r\nVrata;400;720;2;1\r\n");
    EXPECT_EQ(a.delimiter, ';');
    EXPECT_EQ(a.encoding, TextEncoding::Windows1250);
    EXPECT_TRUE(a.headerRow);
    EXPECT_EQ(a.mapping, (std::vector<CsvTarget>{CsvTarget::Label, CsvTarget::Width, CsvTarget::Length,
                                                 CsvTarget::Quantity, CsvTarget::Ignore}));
    // No header: length, width, quantity, label, material.
    const CsvImportOptions b = guessCsvImportOptions("720\t560\t2\tStranica\n");
    EXPECT_EQ(b.delimiter, '\t');
    EXPECT_FALSE(b.headerRow);
    EXPECT_EQ(b.mapping, (std::vector<CsvTarget>{CsvTarget::Length, CsvTarget::Width, CsvTarget::Quantity,
                                                 CsvTarget::Label}));
    EXPECT_EQ(parseCsvMapping("length, width,qty,,info3"),
              (std::vector<CsvTarget>{CsvTarget::Length, CsvTarget::Width, CsvTarget::Quantity, CsvTarget::Ignore,
                                      infoTarget(3)}));
    EXPECT_FALSE(parseCsvMapping("length,wide"));
    EXPECT_EQ(formatCsvMapping(*parseCsvMapping("DUZINA,SIRINA,KT_GORE,rotate")), "length,width,top,rotate");
}

TEST(CsvImport, BadRowsAreListedWithLineAndReason)
{
    struct Case {
        const char* row;
        const char* reason; // nullptr: the row is good
    };
    const Case cases[] = {
        {"720,560,2", nullptr},
        {"720.5,560,2", nullptr},
        {"abc,560,2", "DUZINA nije broj (\"abc\")"},
        {",560,2", "DUZINA nije broj (\"\")"},
        {"0,560,2", "DUZINA mora biti veca od 0 (\"0\")"},
        {"-5,560,2", "DUZINA mora biti veca od 0 (\"-5\")"},
        {"720,65536,1", "SIRINA je veca od 65535 mm (\"65536\")"},
        {"720,1 2,1", "SIRINA nije broj (\"1 2\")"},
        {"720,560,0", "KOM nije izmedju 1 i 65535 (\"0\")"},
        {"720,560,65536", "KOM nije izmedju 1 i 65535 (\"65536\")"},
        {"720,560,1.5", "KOM nije ceo broj (\"1.5\")"},
        {"720,560,x", "KOM nije ceo broj (\"x\")"},
    };
    std::string text = "length,width,qty\n";
    std::vector<CsvBadRow> expected;
    std::size_t line = 1;
    for (const Case& c : cases) {
        text += std::string(c.row) + "\n";
        ++line;
        if (c.reason != nullptr)
            expected.push_back({line, c.reason});
    }
    text += " , \n"; // blank: neither read nor bad
    const CsvImport result = importText(text);
    ASSERT_EQ(result.bad.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result.bad[i].line, expected[i].line);
        EXPECT_EQ(result.bad[i].reason, expected[i].reason);
    }
    EXPECT_EQ(result.rowsRead, std::size(cases));
    ASSERT_EQ(result.job.elements.size(), 2u);
    EXPECT_EQ(result.job.elements[1].length(), 720); // 720.5 rounds to the even millimetre
    EXPECT_NE(csvBadRowReport(result.bad).find("red 4: DUZINA nije broj"), std::string::npos);
}

TEST(CsvImport, AShortenedLabelsNoteQuotesWholeLetters)
{
    // 39 letters and then "š" (two bytes in UTF-8): the note quotes 40 letters, none of them half.
    const std::string label = std::string(39, 'a') + "šx";
    const CsvImport result = importText("length,width,qty,label\n720,560,1," + label + "\n");
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_EQ(result.notes[0].reason, "OZNAKA skracena na 25 znakova (\"" + std::string(39, 'a') + "š\")");
    const CsvImport ascii = importText("length,width,qty,label\n720,560,1," + std::string(45, 'b') + "\n");
    ASSERT_EQ(ascii.notes.size(), 1u);
    EXPECT_NE(ascii.notes[0].reason.find("(\"" + std::string(40, 'b') + "\")"), std::string::npos);
}

TEST(CsvImport, UnitsLinesAndSideLists)
{
    CsvImportOptions options;
    options.mapping = *parseCsvMapping("length,width,qty,label,material,top,left,info2,rotate");
    options.unit = CsvUnit::Centimetres;
    options.headerRow = false;
    const std::string text = "72,\"56,5\",1,Leđa,M1,KT1,kt1,x,no\n"
                             "10,10,3,Polica,,KT2,0,x,yes\n"; // 0: no band
    CsvImport result = buildCsvImport(decodeCsv(text, ',', TextEncoding::Utf8), options, "DEF");
    EXPECT_EQ(csvBadRowReport(result.bad), "");
    ASSERT_EQ(result.job.elements.size(), 2u);
    const Element& a = result.job.elements[0];
    EXPECT_EQ(a.length(), 720);
    EXPECT_EQ(a.width(), 565);
    EXPECT_EQ(a.label(), toWindows1250("Leđa"));
    EXPECT_EQ(a.texture(), 1); // may not rotate
    EXPECT_EQ(result.job.elements[1].texture(), 0);
    // Bands and materials are interned by code ignoring case; ids follow first use.
    ASSERT_EQ(result.job.edgeBands.size(), 2u);
    EXPECT_EQ(a.edges(), (std::array<std::uint8_t, 4>{1, 0, 1, 0}));
    EXPECT_EQ(result.job.elements[1].edges(), (std::array<std::uint8_t, 4>{2, 0, 0, 0}));
    ASSERT_EQ(result.job.materials.size(), 2u);
    EXPECT_EQ(result.job.materials[1].code(), "DEF"); // the row without a code takes the default
    EXPECT_EQ(result.job.elements[1].materialIndex(), 2);
    // Equal information texts share one record.
    ASSERT_EQ(result.job.addInfo.size(), 1u);
    EXPECT_EQ(result.job.addInfo[0].field(2), "x");
    EXPECT_EQ(a.addInfoId(), result.job.elements[1].addInfoId());

    options.mapping = *parseCsvMapping("label,width");
    EXPECT_FALSE(buildCsvImport(decodeCsv(text, ',', TextEncoding::Utf8), options, "").mappingProblem.empty());
}

// Band ids run to 255. A code on several sides of one part takes one band, whatever its letter
// case, so 255 parts each banded all round with a code of its own fill every id.
TEST(CsvImport, EveryBandIdCanBeTakenByCodesRepeatedOnOnePart)
{
    std::string text = "length,width,top,bottom,left,right\n";
    for (int i = 1; i <= 255; ++i)
        text += "100,50,k" + std::to_string(i) + ",K" + std::to_string(i) + ",k" + std::to_string(i) + ",K" +
                std::to_string(i) + "\n";
    text += "100,50,new,,,\n";  // a 256th code
    text += "100,50,K7,k255,,\n"; // codes the job has
    const CsvImport result = importText(text);
    ASSERT_EQ(result.bad.size(), 1u) << csvBadRowReport(result.bad);
    EXPECT_EQ(result.bad[0].line, 257u);
    EXPECT_EQ(result.bad[0].reason, "vise od 255 razlicitih kant traka");
    ASSERT_EQ(result.job.elements.size(), 256u);
    ASSERT_EQ(result.job.edgeBands.size(), 255u);
    EXPECT_EQ(result.job.elements[254].edges(), (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_EQ(result.job.elements[255].edges(), (std::array<std::uint8_t, 4>{7, 255, 0, 0}));
}

TEST(CsvImport, ExportedListImportsBackAndMergesAsOneStep)
{
    Job source;
    source.edgeBands = {makeBand(3, "KT-A", "A"), makeBand(7, "KT \"B\"", "B")};
    JobMaterial board;
    board.setCode("IVERAL");
    board.setLabel("Iveral 18");
    source.materials.push_back(board);
    source.addInfo = {makeInfo(5, {"prva, sa zarezom", "", "treca\r\nlinija"})};
    source.elements = {makeElement({.length = 720, .width = 560, .quantity = 2, .label = "Bok \"levi\"",
                                    .edges = {3, 7, 0, 3}, .texture = 1, .materialIndex = 1, .addInfoId = 5}),
                       makeElement({.length = 400, .width = 300, .quantity = 65535, .label = toWindows1250("Čelo"),
                                    .priority = 1})};

    const std::string csv = elementsCsv(source);
    const CsvImportOptions options = guessCsvImportOptions(csv);
    EXPECT_TRUE(options.headerRow);
    const CsvImport imported = buildCsvImport(decodeCsv(csv, options.delimiter, options.encoding), options, "");
    EXPECT_TRUE(imported.bad.empty());

    // Into a job that already has the bands and the material, as the window's job would.
    Job target;
    target.edgeBands = source.edgeBands;
    target.materials = source.materials;
    target.elements.push_back(makeElement(100, 100, "stari"));
    const Job before = target;
    ImportElementsCommand command(imported.job, {}, {});
    command.apply(target);
    EXPECT_TRUE(command.report().text.empty());
    ASSERT_EQ(target.elements.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        const Element& got = target.elements[i + 1];
        const Element& want = source.elements[i];
        EXPECT_EQ(got.length(), want.length());
        EXPECT_EQ(got.width(), want.width());
        EXPECT_EQ(got.quantity(), want.quantity());
        EXPECT_EQ(got.label(), want.label());
        EXPECT_EQ(got.texture(), want.texture());
        EXPECT_EQ(got.priority(), want.priority());
        EXPECT_EQ(got.materialIndex(), want.materialIndex());
        for (std::size_t s = 0; s < 4; ++s) {
            const JobEdgeBand* g = findBandById(target.edgeBands, got.edges()[s]);
            const JobEdgeBand* w = findBandById(source.edgeBands, want.edges()[s]);
            EXPECT_EQ(g ? g->code() : "", w ? w->code() : "");
        }
    }
    const AddInfoRecord* info = findInfo(target.addInfo, target.elements[1].addInfoId());
    ASSERT_NE(info, nullptr);
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
        EXPECT_EQ(info->field(f), source.addInfo[0].field(f));
    EXPECT_EQ(target.elements[2].addInfoId(), 0);

    // Undo and redo give the same job file bytes.
    const Job after = target;
    ScratchFolder dir;
    const auto bytes = [&](const Job& job, const char* name) {
        EXPECT_EQ(writeJobFile(dir.file(name), job), rc::Ok);
        return dir.read(name);
    };
    command.revert(target);
    EXPECT_EQ(bytes(target, "a.tab"), bytes(before, "b.tab"));
    command.apply(target);
    EXPECT_EQ(bytes(target, "c.tab"), bytes(after, "d.tab"));
}

TEST(CsvImport, Utf16IsReadWithOrWithoutItsMark)
{
    const std::string text = "length;width;label\n100;200;\xC5\xA0olja\n";
    const auto utf16 = [&](bool little, bool mark) {
        std::string out = mark ? (little ? std::string("\xFF\xFE") : std::string("\xFE\xFF")) : std::string();
        for (std::size_t i = 0; i < text.size(); ++i) {
            char16_t c = static_cast<unsigned char>(text[i]);
            if (text[i] == '\xC5') { // the one two-byte sequence: Š
                c = 0x160;
                ++i;
            }
            const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
            out += little ? std::string{lo, hi} : std::string{hi, lo};
        }
        return out;
    };
    for (const bool little : {true, false}) {
        for (const bool mark : {true, false}) {
            const CsvImport result = importText(utf16(little, mark));
            ASSERT_EQ(result.job.elements.size(), 1u) << little << mark << result.mappingProblem;
            EXPECT_EQ(result.job.elements[0].label(), "\x8Aolja");
            EXPECT_EQ(result.job.elements[0].width(), 200);
        }
    }
    EXPECT_FALSE(utf16AsUtf8("length,width\n1,2\n"));
}
