// korvadel-tab's printouts: the element list, table and layout PDFs read back with poppler, part
// labels as PDF and ZPL, and printing to a queue through lp.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "cli/tab_test_support.h"

#include "model/files/job_code.h"
#include "model/files/job_file.h"
#include "model/settings/settings_block.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "support/job_file_builders.h"
#include "support/scratch_folder.h"
#include "util/program_version.h"
#include "util/text_tools.h"

using namespace korvadel;
using namespace korvadel::test;
using korvadel::scratch::ScratchFolder;

namespace {

// Output of a poppler tool run on a file.
std::string popplerOutput(const std::string& tool, const std::string& args)
{
    // stderr is merged into the captured text, so a failing tool's message shows in the
    // expectation's output; the arguments go through the shell as given, which is why callers wrap
    // paths in quoted().
    const std::string command = tool + " " + args + " 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        // Reads until fread returns 0 and appends only the n bytes read, so a short last block is
        // kept whole.
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        // pclose returns the child's wait status; 0 means the tool ran and exited 0, so a missing
        // poppler-utils or an unreadable PDF fails here rather than at a later find.
        EXPECT_EQ(::pclose(pipe), 0) << command << " (poppler-utils must be installed)\n" << out;
    }
    return out;
}

std::string quoted(const std::string& path)
{
    // Single quotes make a path with blanks, such as "Nalog 12.tab", one shell word.
    return "'" + path + "'";
}

// A 2 x 2 pixel, 24-bit BMP.
std::vector<std::uint8_t> tinyBmp()
{
    std::vector<std::uint8_t> b = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0,
                                   0,   0,   1,  0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B,
                                   0,   0,   0,  0, 0, 0, 0, 0, 0, 0};
    // Two rows of pixel data follow the header. Each row is 8 bytes: two 3-byte pixels plus 2
    // bytes of padding up to a 4-byte boundary.
    for (int row = 0; row < 2; ++row)
        b.insert(b.end(), {200, 200, 255, 255, 200, 200, 0, 0});
    return b;
}

// A program folder: settings printing centimetres with a scrambled header, and a watermark.
void writePrintFolder(const ScratchFolder& dir)
{
    // These are the settings the print commands read from the folder given with --data-dir: the
    // list in centimetres, edge bands shown, the table in black, and two header texts stored
    // scrambled under the key "k1".
    SettingsBlock settings;
    settings.setPrintInMillimetres(0);
    settings.setPrintEdgeBanding(1);
    settings.setBlackTablePrint(1);
    settings.setScrambleKey("k1");
    // The texts in slots 1 and 4 are what the printout header is expected to show, joined as
    // "Stolarija Proba, PIB 42".
    settings.setScrambledUserText(1, ScrambleText("k1", "Stolarija Proba"));
    settings.setScrambledUserText(4, ScrambleText("k1", "PIB 42"));
    // The settings are written as Setup.Dat next to watermark.bmp; the table test checks that the
    // bitmap appears as an image on each page.
    dir.write("Setup.Dat", {settings.bytes().begin(), settings.bytes().end()});
    dir.write("watermark.bmp", tinyBmp());
}

void writePrintJob(const ScratchFolder& dir, int count)
{
    // The job has one board, one edge band and count elements. Element i is 700 + i long, 300 wide
    // and has two pieces, so element 1 is 701 mm and element 150 is 850 mm.
    Job job;
    // The name is stored as single-byte text; the element list test expects it printed as
    // "Petrović" in UTF-8.
    job.customerName = "Petrovi\xE6";
    job.materials.push_back(makeBoard("IV18", "Iverica", 2800, 2070));
    job.edgeBands.push_back(makeBand(1, "ABS2", "ABS 2 mm"));
    for (int i = 1; i <= count; ++i)
        job.elements.push_back(makeElement({.length = 700 + i, .width = 300, .quantity = 2,
                                            .label = "Deo " + std::to_string(i), .edges = {1, 0, 0, 0}}));
    // An ASSERT in a void helper ends only the helper, so the caller goes on and fails at its
    // first use of the job file.
    ASSERT_EQ(writeJobFile(dir.file("job.tab"), job), rc::Ok);
}

// Today as the printouts date them: "14.12.2026.".
std::string todayText()
{
    // The local date is formatted as the printouts date their pages. tm_mon counts from 0 and
    // tm_year from 1900, hence the +1 and +1900.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[48];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d.", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return text;
}

// The text of each page (pdftotext ends every page with a form feed).
std::vector<std::string> pdfPages(const std::string& path)
{
    // -layout keeps each page's columns on their lines, so cell texts such as "70.1(1,0)" stay
    // together; "-" sends the text to stdout for popplerOutput to capture.
    const std::string text = popplerOutput("pdftotext", "-layout " + quoted(path) + " -");
    std::vector<std::string> pages;
    std::size_t start = 0;
    // The text between consecutive form feeds is one page. Anything after the last form feed is
    // dropped, and text with no form feed gives no pages.
    for (std::size_t ff = text.find('\f'); ff != std::string::npos; ff = text.find('\f', start)) {
        pages.push_back(text.substr(start, ff - start));
        start = ff + 1;
    }
    return pages;
}

} // namespace

TEST(KorvadelTabPrint, ElementListPrintoutAsPdf)
{
    ScratchFolder dir;
    writePrintFolder(dir);
    // 150 elements do not fit on one A4 page of the list, which gives the two pages checked below.
    writePrintJob(dir, 150);
    // With an output file and no --table, print writes the element list as PDF; --data-dir points
    // it at the Setup.Dat and watermark written above.
    const ToolRun r = runTool(dir, {"print", dir.file("job.tab"), dir.file("list.pdf"), "--data-dir", dir.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string info = popplerOutput("pdfinfo", quoted(dir.file("list.pdf")));
    // pdfinfo reports the document's title and page size; 595 x 842 pt is A4 portrait.
    EXPECT_NE(info.find("Korvadel pro - stampanje spiska elemenata"), std::string::npos) << info;
    EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
    const std::vector<std::string> pages = pdfPages(dir.file("list.pdf"));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Stolarija Proba, PIB 42"), std::string::npos) << pages[0];
    EXPECT_EQ(pages[1].find("Stolarija Proba"), std::string::npos) << "the user's header opens page 1 only";
    for (const std::string& page : pages) {
        EXPECT_NE(page.find("S P I S A K"), std::string::npos);
        EXPECT_NE(page.find("Korvadel pro input, verzija " + std::string(programVersion())), std::string::npos);
    }
    // Centimetres with one decimal and the bands of the length sides; grain off; label.
    EXPECT_NE(pages[0].find("70.1(1,0)"), std::string::npos) << pages[0];
    // Whose list it is on every page, and what the band numbers stand for.
    for (const std::string& page : pages) {
        // Each page repeats the customer, the job's name (the file job.tab without its extension),
        // today's date and the board with its size.
        for (const std::string& part : {std::string("Kupac: Petrovi\u0107"), std::string("Posao: job"), todayText(),
                                        std::string("Materijal: IV18 Iverica (2800 x 2070)")})
            EXPECT_NE(page.find(part), std::string::npos) << part << " in " << page;
        EXPECT_NE(page.find("Kant trake: 1 = ABS2 ABS 2 mm"), std::string::npos) << page;
    }
    // Element 150 is the last one and falls on the second page.
    EXPECT_NE(pages[1].find("Deo 150"), std::string::npos);
}

TEST(KorvadelTabPrint, LayoutAsPdfASummaryThenEachBoardCutAlikeOnceLandscape)
{
    ScratchFolder dir;
    writePrintFolder(dir);
    // Five 450 x 300 parts with grain on a 1000 x 500 board with grain: two a board, the first two
    // boards alike; one part too long for the board.
    dir.write("job.tab",
              JobFileBuilder(8)
                  .element(makeElement({.length = 450, .width = 300, .quantity = 5, .texture = 1, .materialIndex = 1}))
                  .element(makeElement({.length = 1200, .width = 300, .quantity = 1, .materialIndex = 1}))
                  .material(makeBoard("HRAST", "Hrast", 1000, 500, 1))
                  .build());
    // Kerf 4 and zero trims keep the arithmetic plain. 450 + 4 + 450 = 904 fits the 1000 mm
    // length, but 300 + 4 + 300 = 604 is more than the 500 mm width, so each board holds two parts
    // and five parts need three boards.
    const ToolRun r = runTool(dir, {"layout", dir.file("job.tab"), "--data-dir", dir.path(), "--kerf", "4", "--trims",
                                    "0,0,0,0", "--pdf", dir.file("layout.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The summary on stdout counts the boards; the 1200 mm part is longer than the 1000 mm board
    // and is reported rather than placed.
    EXPECT_NE(r.out.find("  boards:         3 "), std::string::npos) << r.out;
    const std::string info = popplerOutput("pdfinfo", quoted(dir.file("layout.pdf")));
    EXPECT_NE(info.find("Korvadel pro - krojna lista"), std::string::npos) << info;
    // 842 x 595 pt is A4 landscape.
    EXPECT_NE(info.find("842 x 595 pts (A4)"), std::string::npos) << info;
    const std::vector<std::string> pages = pdfPages(dir.file("layout.pdf"));
    // There is a summary page plus one page per distinct layout: boards 1 and 2 are cut alike and
    // share a page, and board 3 has its own.
    ASSERT_EQ(pages.size(), 3u);
    for (const std::string& page : pages)
        EXPECT_NE(page.find("Stolarija Proba, PIB 42"), std::string::npos) << page;
    EXPECT_NE(pages[0].find("Tabli: 3 (razlicitih rasporeda: 2)"), std::string::npos) << pages[0];
    // RB 2 is the second element, the 1200 mm part, measured against the board after trims, which
    // are zero here.
    EXPECT_NE(pages[0].find("RB 2: veci od table posle obreza 1000 x 500 mm"), std::string::npos) << pages[0];
    EXPECT_NE(pages[1].find("tabla 1-2 / 3"), std::string::npos) << pages[1];
    EXPECT_NE(pages[1].find("x 2 table ovako"), std::string::npos) << pages[1];
    EXPECT_NE(pages[2].find("tabla 3 / 3"), std::string::npos) << pages[2];
    // The single part leaves an offcut beside it, listed and drawn with its size.
    EXPECT_NE(pages[2].find("Ostaci od 300 x 300 mm: 546 x 300"), std::string::npos) << pages[2];
    // Starting at index 1 skips the summary; each layout page shows the placed part's size.
    for (std::size_t p = 1; p < pages.size(); ++p)
        EXPECT_NE(pages[p].find("450 x 300"), std::string::npos) << pages[p];
    // Whose sheet it is, on every page: the job's name and the day (the job has no code or
    // customer yet).
    for (const std::string& page : pages) {
        EXPECT_NE(page.find("Posao: job"), std::string::npos) << page;
        EXPECT_NE(page.find(todayText()), std::string::npos) << page;
    }
    // The page keeps the printouts' margin (5 mm, 14.2 pt), as the window's print does: no word
    // starts at the paper's edge.
    const std::string boxes = popplerOutput("pdftotext", "-bbox " + quoted(dir.file("layout.pdf")) + " -");
    double left = 1e9;
    double top = 1e9;
    int words = 0;
    // Searching from at + 1 moves past the current tag; the lambda looks up each attribute from
    // the current word's tag onward.
    for (std::size_t at = boxes.find("<word "); at != std::string::npos; at = boxes.find("<word ", at + 1)) {
        const auto value = [&](const std::string& name) {
            // Skips the attribute name, '=' and the opening quote (name.size() + 2), then parses
            // up to the closing quote.
            const std::size_t v = boxes.find(name + "=\"", at) + name.size() + 2;
            return std::stod(boxes.substr(v, boxes.find('"', v) - v));
        };
        left = std::min(left, value("xMin"));
        top = std::min(top, value("yMin"));
        ++words;
    }
    // Enough words are required that the minimums come from real page content, not from a nearly
    // empty page.
    ASSERT_GT(words, 20);
    // 5 mm is 5 / 25.4 * 72 ≈ 14.17 pt, so 14.0 leaves room for rounding in the reported boxes.
    EXPECT_GE(left, 14.0);
    EXPECT_GE(top, 14.0);
}

TEST(KorvadelTabPrint, TablePrintoutAsPdf)
{
    ScratchFolder dir;
    writePrintFolder(dir);
    writePrintJob(dir, 150);
    // --table prints the grid of the job rather than the element list.
    ToolRun r =
        runTool(dir, {"print", dir.file("job.tab"), dir.file("table.pdf"), "--table", "--data-dir", dir.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(popplerOutput("pdfinfo", quoted(dir.file("table.pdf"))).find("Korvadel pro input - stampanje tabele"),
              std::string::npos);
    // The empty row 1 and 150 elements at 63 rows a page (A4 less the printouts' 5 mm margin);
    // the header row and the watermark on each.
    const std::vector<std::string> pages = pdfPages(dir.file("table.pdf"));
    // The grid starts with an empty row 1, so 151 rows at 63 a page fill 63 + 63 + 25 rows: three
    // pages, with page 1 ending at element 62.
    ASSERT_EQ(pages.size(), 3u);
    for (const std::string& page : pages)
        EXPECT_NE(page.find("MATERIJAL"), std::string::npos);
    EXPECT_NE(pages[0].find("Deo 62"), std::string::npos);
    EXPECT_EQ(pages[0].find("Deo 63"), std::string::npos);
    EXPECT_NE(pages[1].find("Deo 63"), std::string::npos);
    // 701 is element 1's length in millimetres; the list prints the same length as 70.1.
    EXPECT_NE(pages[0].find("701"), std::string::npos) << "the grid's unit: millimetres";
    // pdfimages -list prints one line per image with its page number in the first column, so "\n
    // 1 " finds an image on page 1.
    const std::string images = popplerOutput("pdfimages", "-list " + quoted(dir.file("table.pdf")));
    for (const char* page : {"\n   1 ", "\n   2 ", "\n   3 "})
        EXPECT_NE(images.find(page), std::string::npos) << images;

    // Without --data-dir and without --table this prints an element list of elements 3 to 4 only,
    // on one page.
    r = runTool(dir, {"print", dir.file("job.tab"), dir.file("sel.pdf"), "--selected", "3-4"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> selected = pdfPages(dir.file("sel.pdf"));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_NE(selected[0].find("Deo 3"), std::string::npos);
    EXPECT_NE(selected[0].find("Deo 4"), std::string::npos);
    // "Deo 2" and "Deo 5" are not prefixes of "Deo 3" or "Deo 4", so their absence shows the range
    // stops at both ends.
    EXPECT_EQ(selected[0].find("Deo 2"), std::string::npos);
    EXPECT_EQ(selected[0].find("Deo 5"), std::string::npos);
    EXPECT_EQ(popplerOutput("pdfimages", "-list " + quoted(dir.file("sel.pdf"))).find("\n   1 "), std::string::npos)
        << "without a data folder there is no watermark";
}

TEST(KorvadelTabPrint, WrongCallsAndFileErrors)
{
    ScratchFolder dir;
    // writePrintFolder is not called, so there is no Setup.Dat in this folder.
    writePrintJob(dir, 5);
    // Each of these calls is rejected on its arguments alone, with exit 2 and the usage text. They
    // are a reversed range, a range starting at 0, a range that is not two numbers, --selected
    // with --table, and print with a job but no output.
    for (const auto& call : std::vector<std::vector<std::string>>{
             {"print", dir.file("job.tab"), dir.file("o.pdf"), "--selected", "4-3"},
             {"print", dir.file("job.tab"), dir.file("o.pdf"), "--selected", "0-3"},
             {"print", dir.file("job.tab"), dir.file("o.pdf"), "--selected", "x"},
             {"print", dir.file("job.tab"), dir.file("o.pdf"), "--table", "--selected", "1-2"},
             {"print", dir.file("job.tab")}}) {
        const ToolRun r = runTool(dir, call);
        EXPECT_EQ(r.exitCode, 2) << testing::PrintToString(call);
        EXPECT_NE(r.err.find("Usage: korvadel-tab"), std::string::npos) << testing::PrintToString(call);
    }
    const std::string missing = dir.file("missing.tab");
    const std::string noFolder = dir.file("no/folder/o.pdf");
    struct Case {
        std::vector<std::string> call;
        std::string err;
    };
    // Errors found while running exit 1 with one exact line each: a missing job, a range past the
    // job's five elements, an output folder that does not exist, and a data folder that does not
    // exist.
    const std::vector<Case> cases = {
        {{"print", missing, dir.file("o.pdf")}, "error: reading " + missing + ": -149 [File not found]\n"},
        {{"print", dir.file("job.tab"), dir.file("o.pdf"), "--selected", "2-6"},
         "error: --selected 2-6: the job has 5 elements\n"},
        {{"print", dir.file("job.tab"), noFolder}, "error: writing " + noFolder + ": -141 [File create error]\n"},
        {{"print", dir.file("job.tab"), dir.file("o.pdf"), "--data-dir", dir.file("nothing")},
         "error: data folder " + dir.file("nothing") + ": -149 [File not found]\n"},
    };
    for (const Case& k : cases) {
        const ToolRun r = runTool(dir, k.call);
        EXPECT_EQ(r.exitCode, 1) << testing::PrintToString(k.call);
        EXPECT_EQ(r.err, k.err);
    }
    // o.pdf is the output named by most of the calls above, and it must not exist after any of
    // them, usage errors included.
    EXPECT_FALSE(dir.exists("o.pdf")) << "nothing is written after an error";
}

// The tool, the printouts and the About box give one version: the build's.
TEST(KorvadelTabPrint, OneVersionEverywhere)
{
    ScratchFolder dir;
    const ToolRun r = runTool(dir, {"--version"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The element list test expects the same programVersion() in each page's footer, so the tool's
    // answer and the printouts draw on one function.
    EXPECT_EQ(r.out, "korvadel-tab " + std::string(programVersion()) + "\n");
}

// Every command refuses to write over a file it reads, whatever name the output gives that file
// (a symbolic or a hard link, another spelling): the job, the spreadsheet, the program folder's
// files. Only the job that a command changes in place by design is written over.
TEST(KorvadelTabPrint, AnOutputOntoAnInputIsRefused)
{
    ScratchFolder dir;
    writePrintJob(dir, 5);
    const std::string job = dir.file("job.tab");
    // link.tab is a symbolic link to job.tab and same.csv a hard link to list.csv: other names for
    // the same files.
    ASSERT_EQ(::symlink(job.c_str(), dir.file("link.tab").c_str()), 0);
    const std::string csv = "length,width\n720,560\n";
    dir.write("list.csv", {csv.begin(), csv.end()});
    ASSERT_EQ(::link(dir.file("list.csv").c_str(), dir.file("same.csv").c_str()), 0);
    ScratchFolder data;
    // A second folder holds the Setup.Dat that the quote and convert commands read through
    // --data-dir.
    data.write("Setup.Dat", bytesOf(toolSettings()));
    // The job's bytes are kept to show that no refused call touched the job.
    const std::vector<std::uint8_t> before = dir.read("job.tab");
    // Each call names as its output a file it reads: directly, through a link, through "/./" in
    // the path, or the data folder's Setup.Dat.
    for (const auto& call : std::vector<std::vector<std::string>>{
             {"export-csv", job, job},
             {"export-csv", job, dir.file("link.tab")},
             {"labels", job, job, "--zpl"},
             {"print", job, dir.file("link.tab")},
             {"layout", job, "--pdf", dir.path() + "/./job.tab"},
             {"import-csv", dir.file("list.csv"), dir.file("list.csv")},
             {"import-csv", dir.file("list.csv"), dir.file("same.csv"), "--into", job},
             {"quote", job, "--pdf", data.file("Setup.Dat"), "--data-dir", data.path()},
             {"convert", job, data.file("Setup.Dat"), "--data-dir", data.path()}}) {
        const ToolRun r = runTool(dir, call);
        // Exit 2 is the refusal; the checks after it show that the job, the CSV and Setup.Dat are
        // unchanged byte for byte.
        EXPECT_EQ(r.exitCode, 2) << testing::PrintToString(call);
        EXPECT_NE(r.err.find("that the command reads; give the output another name"), std::string::npos) << r.err;
        EXPECT_EQ(dir.read("job.tab"), before) << testing::PrintToString(call);
        EXPECT_EQ(asText(dir.read("list.csv")), csv) << testing::PrintToString(call);
        EXPECT_EQ(data.read("Setup.Dat"), bytesOf(toolSettings())) << testing::PrintToString(call);
    }
    // The job changed in place, under another name.
    const ToolRun r = runTool(dir, {"import-csv", dir.file("list.csv"), dir.file("link.tab"), "--into", job});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The result is the five elements plus the CSV's one row.
    EXPECT_EQ(readBack(job).job.elements.size(), 6u);
}

// Labels give a job without a code its code, and change nothing else of its file, its mode
// least of all. A job that cannot be written (read-only, or in a read-only folder) is not
// written: its labels are printed all the same, with a warning that they lead back to no file.
TEST(KorvadelTabPrint, LabelsNeverTakeAJobsWriteProtectionAway)
{
    struct Case {
        const char* name;
        mode_t job;
        mode_t folder;
        bool coded;
    };
    // Only the writable job gets a code. The read-only job and the job in a read-only folder keep
    // their bytes and get a warning instead.
    for (const Case& c : {Case{"writable", 0640, 0755, true}, Case{"read-only job", 0444, 0755, false},
                          Case{"read-only folder", 0644, 0555, false}}) {
        ScratchFolder dir;
        const std::string folder = dir.file("jobs");
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        const std::string job = folder + "/job.tab";
        Job parts;
        parts.elements = {makeElement(700, 300, "Bok"), makeElement(500, 300, "Dno")};
        ASSERT_EQ(writeJobFile(job, parts), rc::Ok);
        // The job's mode set here is what the stat check expects to find afterwards, in all three
        // cases.
        ASSERT_EQ(::chmod(job.c_str(), c.job), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folder), 0);
        // These bytes are compared in the read-only cases, where the file must stay as it was.
        const std::vector<std::uint8_t> before = dir.read("jobs/job.tab");

        const ToolRun r = runTool(dir, {"labels", job, dir.file("labels.zpl"), "--zpl"});
        EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
        EXPECT_TRUE(dir.exists("labels.zpl")) << c.name;
        struct stat st {};
        ASSERT_EQ(::stat(job.c_str(), &st), 0);
        // 07777 masks off the file-type bits, leaving the permission, setuid, setgid and sticky
        // bits to compare with the mode set above.
        EXPECT_EQ(st.st_mode & 07777, c.job) << c.name;
        if (c.coded) {
            const std::string code = readBack(job).job.jobCode;
            EXPECT_FALSE(code.empty()) << c.name;
            // The first element's label carries the newly written job code followed by "/1".
            EXPECT_NE(asText(dir.read("labels.zpl")).find(code + "/1"), std::string::npos) << c.name;
            EXPECT_EQ(r.err, "") << c.name;
        } else {
            EXPECT_EQ(dir.read("jobs/job.tab"), before) << c.name;
            // The warning names what is read-only: the folder in the 0555 case, the file
            // otherwise.
            EXPECT_NE(r.err.find(std::string("warning: labels of ") + job + ": " +
                                 (c.folder == 0555 ? "its folder" : "the file") + " is read-only"),
                      std::string::npos)
                << r.err;
        }
        ::chmod(folder.c_str(), 0755);
    }
}

// More labels than --max-labels (10,000 by default) are refused before any is built.
TEST(KorvadelTabPrint, LabelsPastTheLimitAreRefusedUntilAskedFor)
{
    ScratchFolder dir;
    writePrintJob(dir, 5);
    const std::string job = dir.file("job.tab");
    // Five elements of two pieces, with a label for every piece, make 10 labels, more than the
    // limit of 2.
    ToolRun r = runTool(dir, {"labels", job, dir.file("l.pdf"), "--every", "1", "--max-labels", "2"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("labels, more than --max-labels 2; give a larger --max-labels to print them"),
              std::string::npos)
        << r.err;
    // The labels are refused before any is built, so no output file exists.
    EXPECT_FALSE(dir.exists("l.pdf"));
    // Without --every, the labels of this job come within a limit of 5.
    r = runTool(dir, {"labels", job, dir.file("l.pdf"), "--max-labels", "5"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(KorvadelTabPrint, LabelsAsPdfWithScannableBarcodes)
{
    ScratchFolder dir;
    // csvJob's first element has three pieces; the second is set to two here.
    Job job = csvJob();
    job.customerName = "Stolarija";
    job.elements[1].setQuantity(2);
    ASSERT_EQ(writeJobFile(dir.file("Nalog 12.tab"), job), rc::Ok);
    // One label per 2 pieces: element 1 has 3 (2 labels), element 2 has 2 (1 label); 2 a sheet.
    ToolRun r = runTool(dir, {"labels", dir.file("Nalog 12.tab"), dir.file("sheet.pdf"), "--every", "2", "--sheet",
                              "1x2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string info = popplerOutput("pdfinfo", quoted(dir.file("sheet.pdf")));
    EXPECT_NE(info.find("Korvadel pro - stampanje etiketa"), std::string::npos) << info;
    EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
    const std::vector<std::string> pages = pdfPages(dir.file("sheet.pdf"));
    // Three labels at two a sheet give two pages, and the first sheet carries both labels of
    // element 1.
    ASSERT_EQ(pages.size(), 2u);
    // The label heading is the customer, then the job file's name without ".tab".
    EXPECT_NE(pages[0].find("Stolarija - Nalog 12"), std::string::npos) << pages[0];
    // KOM is the number of pieces on that label: 3 pieces at 2 a label split into 2 and 1.
    EXPECT_NE(pages[0].find("KOM 2 (1/2, ukupno 3)"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("KOM 1 (2/2, ukupno 3)"), std::string::npos) << pages[0];
    EXPECT_NE(pages[1].find("KOM 2 (1/1, ukupno 2)"), std::string::npos) << pages[1];
    EXPECT_NE(pages[0].find("IV18 Iveral 18"), std::string::npos);
    EXPECT_NE(pages[0].find("rupe; \"35\" | levo krilo"), std::string::npos) << "the information texts that fit";

    // --roll puts one label on each page, at the given size in millimetres.
    r = runTool(dir, {"labels", dir.file("Nalog 12.tab"), dir.file("roll.pdf"), "--roll", "100x50"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string rollInfo = popplerOutput("pdfinfo", quoted(dir.file("roll.pdf")));
    EXPECT_NE(rollInfo.find("Pages:           2"), std::string::npos) << rollInfo;
    // 100 mm and 50 mm at 72 / 25.4 pt a millimetre are 283.5 and 141.7 pt, which pdfinfo shows as
    // 283 x 142.
    EXPECT_NE(rollInfo.find("283 x 142 pts"), std::string::npos) << rollInfo;

    // The bars scan, from the sheet at 300 dpi and from the roll at a label printer's 203 dpi
    // (zbarimg names each different symbol of a picture once).
    if (std::system("command -v zbarimg > /dev/null") != 0)
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    // pdftoppm numbers the PNGs after the prefix, which gives s-1.png and s-2.png here and r-1.png
    // and r-2.png next.
    popplerOutput("pdftoppm", "-r 300 -png " + quoted(dir.file("sheet.pdf")) + " " + quoted(dir.file("s")));
    popplerOutput("pdftoppm", "-r 203 -png " + quoted(dir.file("roll.pdf")) + " " + quoted(dir.file("r")));
    // --raw prints only the decoded data, one symbol a line. The exit status is not checked, so a
    // failed scan shows up as a mismatch below.
    const auto decoded = [](const std::string& png) {
        std::string out;
        if (FILE* pipe = ::popen(("zbarimg -q --raw " + quoted(png) + " 2>/dev/null").c_str(), "r")) {
            char buffer[256];
            std::size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
                out.append(buffer, n);
            ::pclose(pipe);
        }
        return out;
    };
    // The job's code, given to the file by the first labels and kept by the second.
    JobFileContents read;
    ASSERT_EQ(readJobFile(dir.file("Nalog 12.tab"), read), rc::Ok);
    const std::string code = read.job.jobCode;
    // This is the code that the first labels call wrote into the file, six characters long.
    EXPECT_EQ(code.size(), 6u);
    // A scan reads as the job code, the element number and the part's check, joined by '/'. Sheet
    // page 1 holds only element 1's labels and page 2 only element 2's, so each picture yields one
    // line.
    const std::string first = code + "/1/" + partCheck(read.job, read.job.elements[0]) + "\n";
    const std::string second = code + "/2/" + partCheck(read.job, read.job.elements[1]) + "\n";
    EXPECT_EQ(decoded(dir.file("s-1.png")), first);
    EXPECT_EQ(decoded(dir.file("s-2.png")), second);
    EXPECT_EQ(decoded(dir.file("r-1.png")), first);
    EXPECT_EQ(decoded(dir.file("r-2.png")), second);
}

TEST(KorvadelTabPrint, LabelWrongCalls)
{
    ScratchFolder dir;
    // An empty job is enough for the argument checks, which fail before the job's elements matter.
    ASSERT_EQ(writeJobFile(dir.file("empty.tab"), Job{}), rc::Ok);
    // --every 0, a sheet size not in columns x rows form, and --sheet together with --roll are
    // refused as usage errors.
    for (const auto& call : std::vector<std::vector<std::string>>{
             {"labels", dir.file("empty.tab"), dir.file("o.pdf"), "--every", "0"},
             {"labels", dir.file("empty.tab"), dir.file("o.pdf"), "--sheet", "3"},
             {"labels", dir.file("empty.tab"), dir.file("o.pdf"), "--sheet", "3x8", "--roll", "100x50"}})
        EXPECT_EQ(runTool(dir, call).exitCode, 2) << testing::PrintToString(call);
    // A well-formed call on a job with no elements fails while running, with exit 1.
    ToolRun r = runTool(dir, {"labels", dir.file("empty.tab"), dir.file("o.pdf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "error: printing labels of " + dir.file("empty.tab") + ": the job has no elements\n");
    // A 5 x 5 mm roll passes the argument checks but is too small for any label layout.
    r = runTool(dir, {"labels", dir.file("empty.tab"), dir.file("o.pdf"), "--roll", "5x5"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("label layout"), std::string::npos) << r.err;
    EXPECT_FALSE(dir.exists("o.pdf"));
}

TEST(KorvadelTabPrint, LabelsAsZpl)
{
    ScratchFolder dir;
    Job job = csvJob();
    job.customerName = "Stolarija \x8A"
                       "ari\xE6"; // "Šarić" in Windows-1250
    // Element 2 gets five pieces, and element 1 keeps its three.
    job.elements[1].setQuantity(5);
    ASSERT_EQ(writeJobFile(dir.file("Nalog 12.tab"), job), rc::Ok);
    struct Case {
        std::vector<std::string> options;
        std::size_t labels;
        std::string size;
    };
    // By default there is one format per element here, two in all; 100 mm / 25.4 * 203 = 799.2
    // dots and 50 mm gives 399.6, rounded to 799 and 400. In the second case 60 x 40 mm at 300 dpi
    // gives 708.7 x 472.4, rounded to 709 x 472.
    const std::vector<Case> cases = {
        {{}, 2, "^PW799\n^LL400\n"},                                                  // 100 x 50 mm at 203 dpi
        {{"--roll", "60x40", "--dpi", "300", "--every", "2"}, 5, "^PW709\n^LL472\n"}, // 2 for 3 pieces, 3 for 5
    };
    for (const Case& c : cases) {
        std::vector<std::string> call = {"labels", dir.file("Nalog 12.tab"), dir.file("labels.zpl"), "--zpl"};
        call.insert(call.end(), c.options.begin(), c.options.end());
        const ToolRun r = runTool(dir, call);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string zpl = asText(dir.read("labels.zpl"));
        // Each label is one ^XA ... ^XZ format, so counting ^XA counts the labels.
        std::size_t formats = 0;
        for (std::size_t at = zpl.find("^XA"); at != std::string::npos; at = zpl.find("^XA", at + 1))
            ++formats;
        EXPECT_EQ(formats, c.labels) << testing::PrintToString(c.options);
        // ^CI28 follows the first ^XA, ahead of ^PW (the label's width) and ^LL (its length), both
        // in dots.
        EXPECT_TRUE(zpl.starts_with("^XA\n^CI28\n" + c.size)) << zpl.substr(0, 40);
        // The Windows-1250 customer name reaches the field data converted to UTF-8.
        EXPECT_NE(zpl.find("^FDStolarija Šarić - Nalog 12^FS"), std::string::npos) << "UTF-8, as ^CI28 says";
        JobFileContents read;
        // The job is read back after the run, because the labels call writes a code into a job
        // that has none.
        ASSERT_EQ(readJobFile(dir.file("Nalog 12.tab"), read), rc::Ok);
        for (const std::size_t rb : {1u, 2u})
            EXPECT_NE(zpl.find("^FD" + read.job.jobCode + "/" + std::to_string(rb) + "/" +
                               partCheck(read.job, read.job.elements[rb - 1]) + "^FS"),
                      std::string::npos)
                << rb;
        // The file ends with the last format's ^XZ and a newline.
        EXPECT_EQ(zpl.substr(zpl.size() - 4), "^XZ\n");
    }
}

// A scanned label leads to the part that was labelled, wherever the job moved it since; says when
// the part is not in the job as printed; reads the labels of a job with element groups and the
// labels printed before they carried a check; and never answers with one of two jobs that have
// the code.
TEST(KorvadelTabPrint, FindLeadsToTheLabelledPart)
{
    ScratchFolder dir;
    Job job = csvJob();
    // A fixed code lets scans be built before the tool runs and error texts be compared exactly.
    job.jobCode = "KMXACE";
    job.elements.push_back(makeElement(400, 300, "Polica", 2));
    ASSERT_EQ(writeJobFile(dir.file("Nalog.tab"), job), rc::Ok);
    // job is not changed after this point. Each scan is therefore the label as printed for the
    // original three elements, whatever the file holds later.
    const auto scan = [&](std::size_t rb) {
        return job.jobCode + "/" + std::to_string(rb) + "/" + partCheck(job, job.elements[rb - 1]);
    };
    // find is pointed at the scratch folder with --data-dir, the folder holding Nalog.tab and,
    // later, its copy.
    const auto find = [&](const std::string& text) { return runTool(dir, {"find", text, "--data-dir", dir.path()}); };
    const std::string file = "file:    " + dir.file("Nalog.tab") + "\n";

    ToolRun r = find(scan(3));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, file + "element: 3: 400 x 300, KOM 2, \"Polica\"\n");

    // Sorted, and an element deleted: the part is found where it is now.
    Job sorted = job;
    // Reversing [Bok, second element, Polica] and erasing index 1 leaves [Polica, Bok]. The second
    // element is gone, Bok moves to 2 and Polica to 1.
    std::reverse(sorted.elements.begin(), sorted.elements.end());
    sorted.elements.erase(sorted.elements.begin() + 1);
    ASSERT_EQ(writeJobFile(dir.file("Nalog.tab"), sorted), rc::Ok);
    r = find(scan(1));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, file + "changed: the job changed since the labels were printed; element 1 is another part now, "
                            "the labelled part is here:\n"
                            "element: 2: 720 x 560, KOM 3, \"Bok\"\n");
    r = find(scan(3));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, file + "changed: the job changed since the labels were printed; element 3 is not in it, the "
                            "labelled part is here:\n"
                            "element: 1: 400 x 300, KOM 2, \"Polica\"\n");
    // The deleted part: not there, and what the label's number holds now.
    r = find(scan(2));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, file + "changed: the labelled part is not in the job as it was when the labels were printed "
                            "(changed or deleted since)\n"
                            "now:     2: 720 x 560, KOM 3, \"Bok\"\n");
    EXPECT_EQ(r.err, "error: the labelled part is not in the job with the code KMXACE any more\n");
    // A label from before the check: its number, as it always led.
    r = find("kmxace/2");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, file + "element: 2: 720 x 560, KOM 3, \"Bok\"\n");

    // A job of an old level with element groups: labels number the groups' parts after the list.
    const Element door = makeElement(700, 400, "VRATA", 1);
    // The level 4 file has one list element and a group of two parts; labels number the group's
    // parts after the list, so the door is number 2.
    std::vector<std::uint8_t> old = JobFileBuilder(4)
                                        .element(makeElement(500, 300, "Bok", 1))
                                        .group({door, makeElement(300, 100, "LAJSNA", 1)})
                                        .adjustHeader([](JobFileHeader& h) { h.setJobCode("KMXACF"); })
                                        .build();
    ScratchFolder groups;
    groups.write("stari.tab", old);
    Job dissolved;
    // The check is computed as if the door followed the list element directly, which is the
    // numbering the labels use.
    dissolved.elements = {makeElement(500, 300, "Bok", 1), door};
    r = runTool(groups, {"find", "KMXACF/2/" + partCheck(dissolved, door), "--data-dir", groups.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "file:    " + groups.file("stari.tab") + "\nelement: 2: 700 x 400, KOM 1, \"VRATA\"\n");

    // Two jobs with the code: both said, and no answer unless the part is in one alone.
    std::filesystem::copy_file(dir.file("Nalog.tab"), dir.file("Nalog kopija.tab"));
    r = find(scan(3));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("file:    " + dir.file("Nalog kopija.tab")), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(file), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "error: 2 jobs have the code KMXACE and the labelled part: the scan cannot tell which one was "
                     "labelled\n");
    Job other = sorted;
    // Polica is element 0 of sorted. Changing its label in the copy means the labelled part's
    // check matches Nalog.tab alone, which find reports with a note.
    other.elements[0].setLabel("Polica 2");
    ASSERT_EQ(writeJobFile(dir.file("Nalog kopija.tab"), other), rc::Ok);
    r = find(scan(3));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("note:    2 jobs have the code KMXACE; the labelled part is in " + dir.file("Nalog.tab") +
                         " only\n"),
              std::string::npos)
        << r.out;
}

namespace {

// A stand-in for lp: what it was called with, one argument a line, and what it read.
void writeFakeLp(const ScratchFolder& dir, int exitCode)
{
    ::mkdir(dir.file("bin").c_str(), 0755);
    // The script appends each argument to lp.args, one per line, and copies stdin to lp.input. For
    // a non-zero exitCode it prints an lp-style error to stderr, then exits with that code.
    const std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> " +
                               quoted(dir.file("lp.args")) + "; done\ncat > " + quoted(dir.file("lp.input")) + "\n" +
                               (exitCode == 0 ? "" : "echo 'lp: The printer or class does not exist.' >&2\n") +
                               "exit " + std::to_string(exitCode) + "\n";
    // The chmod to 0755 after writing makes the script executable, so the shell can run it when
    // found through PATH.
    dir.write("bin/lp", std::vector<std::uint8_t>(script.begin(), script.end()));
    ::chmod(dir.file("bin/lp").c_str(), 0755);
}

// Runs the tool with the folder's bin first on PATH.
ToolRun runWithFakeLp(const ScratchFolder& dir, const std::vector<std::string>& args)
{
    // PATH is restored after the run so later tests see the original value; when PATH was unset,
    // "/usr/bin:/bin" is restored in its place.
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    ::setenv("PATH", (dir.file("bin") + ":" + saved).c_str(), 1);
    const ToolRun r = runTool(dir, args);
    ::setenv("PATH", saved.c_str(), 1);
    return r;
}

} // namespace

TEST(KorvadelTabPrint, RawZplGoesToTheQueueThroughLpUnchanged)
{
    ScratchFolder dir;
    ASSERT_EQ(writeJobFile(dir.file("Nalog 12.tab"), csvJob()), rc::Ok);
    // The labels are first written to a file, to compare with what lp receives.
    ToolRun r = runTool(dir, {"labels", dir.file("Nalog 12.tab"), dir.file("labels.zpl"), "--zpl", "--dpi", "300"});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    writeFakeLp(dir, 0);
    // A queue name with a blank and shell characters reaches lp as one argument, untouched.
    const std::string queue = "Zebra $(touch gotcha); bench";
    // With --printer and no output file, the labels are sent through lp.
    r = runWithFakeLp(dir, {"labels", dir.file("Nalog 12.tab"), "--zpl", "--dpi", "300", "--printer", queue});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // lp gets -d with the queue, -o raw so the ZPL passes through unchanged, and -t with the job
    // file's name, without its extension, as the title.
    EXPECT_EQ(asText(dir.read("lp.args")), "-d\n" + queue + "\n-o\nraw\n-t\nNalog 12\n");
    EXPECT_EQ(dir.read("lp.input"), dir.read("labels.zpl"));
    // Had the queue name gone through a shell, $(touch gotcha) would have created the file.
    EXPECT_FALSE(dir.exists("gotcha"));

    writeFakeLp(dir, 1);
    r = runWithFakeLp(dir, {"labels", dir.file("Nalog 12.tab"), "--zpl", "--printer", "Nema"});
    EXPECT_EQ(r.exitCode, 1);
    // lp's stderr line is passed on after "printing on" and the queue's name.
    EXPECT_EQ(r.err, "error: printing on Nema: lp: The printer or class does not exist.\n");
}

TEST(KorvadelTabPrint, PrinterCallsAndUnknownQueues)
{
    ScratchFolder dir;
    writePrintJob(dir, 3);
    // These are usage errors: --printer with an output file, labels with neither an output nor a
    // printer, --dpi without --zpl, 600 dpi, and --sheet with --zpl.
    for (const auto& call : std::vector<std::vector<std::string>>{
             {"print", dir.file("job.tab"), dir.file("o.pdf"), "--printer", "Q"},
             {"labels", dir.file("job.tab"), dir.file("o.pdf"), "--printer", "Q"},
             {"labels", dir.file("job.tab")},
             {"labels", dir.file("job.tab"), dir.file("o.zpl"), "--dpi", "300"},
             {"labels", dir.file("job.tab"), dir.file("o.zpl"), "--zpl", "--dpi", "600"},
             {"labels", dir.file("job.tab"), dir.file("o.zpl"), "--zpl", "--sheet", "3x8"}}) {
        const ToolRun r = runTool(dir, call);
        EXPECT_EQ(r.exitCode, 2) << testing::PrintToString(call);
        EXPECT_NE(r.err.find("Usage: korvadel-tab"), std::string::npos) << testing::PrintToString(call);
    }
    for (const std::string command : {"print", "labels"}) {
        // Well-formed calls on a queue that does not exist end with exit 1 and the same message
        // for both commands.
        const ToolRun r = runTool(dir, {command, dir.file("job.tab"), "--printer", "NoSuchQueue42"});
        EXPECT_EQ(r.exitCode, 1) << command;
        EXPECT_EQ(r.err, "error: printing on NoSuchQueue42: no print queue named NoSuchQueue42\n") << command;
    }
}

TEST(KorvadelTabPrint, QuoteAsPdfOneTableOverPagesWithItsHeaderRepeated)
{
    ScratchFolder dir;
    writePrintFolder(dir);
    JobFileBuilder builder(8);
    // The material's label is long enough to wrap in its table cell.
    builder.material(makeBoard("IV18", "Iverica bela 18 mm, mat, klasa E1 sa zastitom", 2800, 2070, 0, 9.8))
        .element(makeElement({.length = 720, .width = 560, .quantity = 4, .materialIndex = 1}));
    // 70 open items, each named starting with "\x8A" (Š in Windows-1250), push the quote's table
    // onto a second page.
    for (int i = 1; i <= 70; ++i)
        builder.openItem(makeItem("\x8A"
                                  "arka " +
                                      std::to_string(i),
                                  "S" + std::to_string(i), 1.5, 2));
    dir.write("job.tab", builder.build());
    // quote writes its totals to stdout and, with --pdf, the same quote as a PDF.
    const ToolRun r =
        runTool(dir, {"quote", dir.file("job.tab"), "--data-dir", dir.path(), "--pdf", dir.file("q.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("UKUPNO ZA NAPLATU:\t"), std::string::npos) << r.out;
    const std::string info = popplerOutput("pdfinfo", quoted(dir.file("q.pdf")));
    EXPECT_NE(info.find("Korvadel pro - ponuda"), std::string::npos) << info;
    EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
    const std::vector<std::string> pages = pdfPages(dir.file("q.pdf"));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Stolarija Proba, PIB 42"), std::string::npos) << pages[0];
    for (const std::string& page : pages)
        EXPECT_NE(page.find("KOLICINA"), std::string::npos) << "the table's header on each page";
    // The second page carries the continuation mark, the last item and the quote's closing text.
    EXPECT_NE(pages[1].find("(nastavak)"), std::string::npos) << pages[1];
    EXPECT_NE(pages[1].find("Šarka 70"), std::string::npos) << pages[1];
    EXPECT_NE(pages[1].find("Ponuda važi 15 dana"), std::string::npos) << pages[1];
    // The material's label and board size take two lines of their cell.
    EXPECT_NE(pages[0].find("(2800 x"), std::string::npos) << pages[0];
    // "(2800 x" is found but the full size is not on one line, so the cell wrapped.
    EXPECT_EQ(pages[0].find("(2800 x 2070 mm)"), std::string::npos) << pages[0];
}
