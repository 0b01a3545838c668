/*
 * Tests DXF export of cut plans, one file per group of identically cut boards, and the CSV cut
 * list. File names are built from the job name and material code through safeNamePart, with the
 * board range and count added. Texts and numbers are written in the stored code page with DXF
 * control codes removed. writeBoardDxfs reports progress through a callback that can stop the run,
 * and must leave only complete files. writeCutListCsv passes rows to a sink that can end the
 * output early.
 */
#include "print/board_dxf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "print/cut_list_csv.h"
#include "print/dxf_writer.h"
#include "support/element_builders.h"
#include "support/scratch_folder.h"

namespace korvadel::print {
namespace {

// Three boards of one 1000 x 500 material (trims 10, kerf 4), the first two cut alike, and one
// board of a second material whose code gives the same file name.
layout::JobLayout threeBoards()
{
    // Both materials share one sheet; the second is a copy of the first with a new position, code
    // and board count.
    layout::JobLayout l;
    layout::MaterialLayout m;
    m.position = 1;
    m.code = "IV 18";
    m.sheet = {1000, 500, 10, 10, 10, 10, 4};
    m.boards = 3;
    l.materials.push_back(m);
    m.position = 2;
    m.code = "iv/18";
    m.boards = 1;
    l.materials.push_back(m);
    layout::LayoutBoard alike;
    alike.parts = {{1, 10, 10, 600, 300, false, false}, {2, 614, 10, 100, 480, true, false}};
    // Two equal boards, which boardGroups merges into one group (the "_x2" file below).
    l.boards = {alike, alike};
    layout::LayoutBoard other;
    other.parts = {{1, 10, 10, 600, 300, false, false}};
    l.boards.push_back(other);
    // Material index 1 is the second material, so this board goes into a file of its own.
    other.material = 1;
    l.boards.push_back(other);
    return l;
}

Job labelledJob()
{
    Job job;
    // Windows-1250: "Čelo šđž" and a caret.
    job.elements.push_back(test::makeElement({.length = 600,
                                              .width = 300,
                                              .label = "\xC8"
                                                       "elo \x9A\xF0\x9E ^"}));
    // An element without a label, so the export also handles an empty text.
    job.elements.push_back(test::makeElement({.length = 480, .width = 100}));
    return job;
}

// Letters with diacritics are transliterated (Đ to Dj, ß to ss), characters a file system refuses
// are dropped, and blank text gives the fallback.
TEST(BoardDxf, NamePartsAreSafeOnEveryFileSystem)
{
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"Primer kuhinja", "Primer_kuhinja"},
        {"\u010Ca\u010Dak / \u0110ur\u0111evo: IV-18", "Cacak_Djurdjevo_IV-18"},
        {"\u0160\u017D\u0106 \u0161\u017E\u0107 \u00DF", "SZC_szc_ss"},
        {"..\\CON<>|*?\"", "CON"},
        {"  ", "prazno"},
        {"", "prazno"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(safeNamePart(c.text, "prazno"), c.name) << c.text;
    std::string longName(100, 'a');
    longName += " b";
    // 100 a's plus " b" are cut to 60 characters, so the " b" is lost.
    EXPECT_EQ(safeNamePart(longName, "x"), std::string(60, 'a'));
}

TEST(BoardDxf, FilesAreNamedAfterJobMaterialAndBoards)
{
    // Board groups go in order: the first group holds boards 1 and 2, then board 3, then the
    // second material's board.
    const layout::JobLayout l = threeBoards();
    const std::vector<BoardGroup> groups = boardGroups(l);
    // The two codes give one name: each gets its position.
    EXPECT_EQ(
        boardDxfNames("Kuhinja Petrovi\u0107", l, groups),
        (std::vector<std::string>{"Kuhinja_Petrovic_IV_18-1_tabla-1-2_x2.dxf", "Kuhinja_Petrovic_IV_18-1_tabla-3.dxf",
                                  "Kuhinja_Petrovic_iv_18-2_tabla-1.dxf"}));
    // Numbers padded to the material's count, so that the files sort as the boards.
    layout::JobLayout many = l;
    // One material and its first two boards remain; ten distinct boards bring the count to 12, so
    // numbers take two digits and no position suffix is needed.
    many.materials.resize(1);
    many.boards.resize(2);
    for (int i = 0; i < 10; ++i) {
        layout::LayoutBoard b;
        b.parts = {{1, 10, 10, 100 + i, 100, false, false}};
        many.boards.push_back(b);
    }
    const std::vector<std::string> names = boardDxfNames("j", many, boardGroups(many));
    EXPECT_EQ(names.front(), "j_IV_18_tabla-01-02_x2.dxf");
    EXPECT_EQ(names.back(), "j_IV_18_tabla-12.dxf");
}

TEST(BoardDxf, TextsKeepTheirCodePageAndLoseReaderCodes)
{
    // A caret gains a trailing space, "%%" is doubled, a lone "%d" stays, and control characters
    // such as \x01 and tab become spaces.
    EXPECT_EQ(dxfText("a^b%%c%d\x01\t"), "a^ b%%%%c%d  ");
    const struct {
        double value;
        const char* text;
    } numbers[] = {{1200, "1200"}, {12.5, "12.5"}, {-0.0001, "0"}, {1.23456, "1.235"}, {-3.1, "-3.1"}};
    for (const auto& n : numbers)
        EXPECT_EQ(dxfNumber(n.value), n.text);

    const layout::JobLayout l = threeBoards();
    // The file for the first group, boards 1 and 2.
    const std::string dxf = boardDxf(labelledJob(), l, boardGroups(l).front(), {});
    EXPECT_NE(dxf.find("$DWGCODEPAGE\r\n  3\r\nANSI_1250\r\n"), std::string::npos);
    // The label keeps its Windows-1250 bytes, and its caret gains a space.
    EXPECT_NE(dxf.find("  1\r\n\xC8"
                       "elo \x9A\xF0\x9E ^ \r\n"),
              std::string::npos);
    for (const std::string_view layer : kDxfLayers)
        EXPECT_NE(dxf.find("  0\r\nLAYER\r\n  2\r\n" + std::string(layer) + "\r\n"), std::string::npos) << layer;
    EXPECT_TRUE(dxf.ends_with("  0\r\nEOF\r\n"));
}

TEST(BoardDxf, AStoppedOrFailedRunLeavesWholeFilesOnly)
{
    const scratch::ScratchFolder dir;
    const layout::JobLayout l = threeBoards();
    const std::string folder = dir.file("dxf/sub");
    std::vector<std::size_t> asked;
    // The callback receives the number of files written so far and stops the run by returning
    // true; here it stops after the second.
    const DxfExport stopped = writeBoardDxfs(folder, "j", labelledJob(), l, {}, [&](std::size_t written) {
        asked.push_back(written);
        return written == 2;
    });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.files, 2U);
    EXPECT_EQ(stopped.total, 3U);
    // Called once after each file is written and never again after stopping.
    EXPECT_EQ(asked, (std::vector<std::size_t>{1, 2}));
    // Two whole files and nothing else: no temporary file of a third.
    EXPECT_EQ(dir.files(),
              (std::vector<std::string>{"dxf/sub/j_IV_18-1_tabla-1-2_x2.dxf", "dxf/sub/j_IV_18-1_tabla-3.dxf"}));
    for (const std::string& f : dir.files()) {
        const std::vector<std::uint8_t> bytes = dir.read(f);
        EXPECT_TRUE(std::string(bytes.begin(), bytes.end()).ends_with("EOF\r\n")) << f;
    }

    // The same folder again, now with no callback: all three files are written.
    const DxfExport all = writeBoardDxfs(folder, "j", labelledJob(), l, {});
    EXPECT_TRUE(all.ok());
    EXPECT_EQ(all.files, 3U);

    dir.write("plain", {1});
    // A plain file sits where the folder should be, so the folder cannot be created and no file is
    // written.
    const DxfExport refused = writeBoardDxfs(dir.file("plain"), "j", labelledJob(), l, {});
    EXPECT_EQ(refused.code, rc::CannotCreateDirectory);
    EXPECT_EQ(refused.failedPath, dir.file("plain"));
    EXPECT_EQ(refused.files, 0U);
}

TEST(CutListCsv, OneRowPerCutOfEachGroupInSawOrder)
{
    const layout::JobLayout l = threeBoards();
    std::string csv;
    // The sink may be called several times; every chunk is appended.
    ASSERT_TRUE(writeCutListCsv(l, {}, [&](std::string_view rows) {
        csv += rows;
        return true;
    }));
    std::vector<std::string> lines;
    // Splits on CRLF, so each row must end with "\r\n".
    for (std::size_t at = 0; at < csv.size();) {
        const std::size_t end = csv.find("\r\n", at);
        lines.push_back(csv.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_GE(lines.size(), 4U);
    EXPECT_EQ(lines[0], "material,board,count,number,stage,direction,position,from,to,length");
    // The first group (boards 1 and 2): the turned part stands across the whole width, so cut 1
    // runs across the board, at the end of the 600 mm part, through the trimmed width.
    EXPECT_EQ(lines[1], "IV 18,1,2,1,1,y,610,10,490,480");
    // The third board's group: the cuts of its own plan follow.
    EXPECT_TRUE(
        std::any_of(lines.begin(), lines.end(), [](const std::string& s) { return s.starts_with("IV 18,3,1,1,"); }));
    // A field holding a comma or quote is wrapped in quotes, with each inner quote doubled.
    EXPECT_EQ(csvField("a,\"b\""), "\"a,\"\"b\"\"\"");
    // A sink that refuses ends the rows.
    int calls = 0;
    // The sink accepts the first call and refuses the second; writing then stops, and false is
    // returned.
    EXPECT_FALSE(writeCutListCsv(l, {}, [&](std::string_view) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace korvadel::print
