#pragma once
// The two printouts: the table printout of the element grid (whole, or the selected rows) and the
// element list printout in two blocks per page. Both read the settings they are handed: a job's
// own (JobSettings), as every figure of that job.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/job.h"
#include "print/canvas.h"
#include "util/ui_text.h"

namespace korvadel {
class SettingsBlock;
}

namespace korvadel::print {

enum class PrintOutcome {
    Printed,
    Cancelled, // the user cancelled the job; what was printed so far is ended cleanly
    Failed,    // the device failed; the job was dropped
};

// Ends a printout whose pages are all drawn: Printed, or Failed (the job dropped) when the
// device cannot finish it.
[[nodiscard]] inline PrintOutcome finishDocument(Canvas& canvas)
{
    if (canvas.endDocument())
        return PrintOutcome::Printed;
    canvas.abortDocument();
    return PrintOutcome::Failed;
}

inline constexpr std::string_view kTableJobTitle = "Korvadel pro input - stampanje tabele";
inline constexpr std::string_view kElementListJobTitle = "Korvadel pro - stampanje spiska elemenata";
inline constexpr std::string_view kElementListTitle = KORVADEL_TEXT_NOOP("Printouts", "S P I S A K   E L E M E N A T A");

// A grid as it is shown: the UTF-8 text of grid row r (0 = header) and column c (0-based), and
// each column's width on screen.
struct TableGrid {
    std::function<std::string(long row, int column)> cellText;
    std::vector<int> columnWidths;
};

struct TableRequest {
    int firstColumn = 1; // printout column n shows grid column n - 1
    int lastColumn = 1;
    long firstRow = 1; // grid rows
    long lastRow = 1;
    std::string alignments; // digit n - 1 aligns printout column n (codes 1..9)
    double rowHeightCm = 0.4;
};

// Every column; rows `firstRow`..`lastRow`; centred, the sixth column ("OZNAKA") middle-left;
// 0.4 cm rows.
[[nodiscard]] TableRequest elementTableRequest(int columnCount, long firstRow, long lastRow);

// The element grid as the job window shows it: header, the empty row 1, element k on row k + 1.
[[nodiscard]] TableGrid elementTableGrid(const Job& job, int lengthUnit, bool editMode, std::vector<int> columnWidths);

// `watermarkPath` empty (or unreadable) prints on a white page.
PrintOutcome printTable(Canvas& canvas, const TableGrid& grid, const TableRequest& request,
                        const SettingsBlock& settings, const std::string& watermarkPath);

// The six cells of one element's row: "RB", "DUZINA", "SIRINA", "KOM", "T", "OZNAKA" (UTF-8).
[[nodiscard]] std::array<std::string, 6> elementListCells(const Element& element, long number,
                                                          const SettingsBlock& settings, const JobEdgeBandList& bands);

// The banding of one pair of sides in the printout's notation ("" when nothing is printed).
[[nodiscard]] std::string edgeNotation(std::uint8_t first, std::uint8_t second, bool symbolic, int firstBandId);

// Left edges and widths of the six columns of the left block on a page `pageWidth` wide.
struct ListColumn {
    int left = 0;
    int width = 0;
};
[[nodiscard]] std::array<ListColumn, 6> elementListColumns(int pageWidth);

// `heading`: lines printed under the title bar on every page (UTF-8; none when empty).
PrintOutcome printElementList(Canvas& canvas, const ElementList& elements, const JobEdgeBandList& bands,
                              const SettingsBlock& settings, std::string_view title = kElementListTitle,
                              const std::vector<std::string>& heading = {});

// What a job's element list says of it under its title: the job line (print_frame.h's jobLine:
// code, customer, name, date), its materials, and the key of the band notation its rows use
// (the bands by their numbers, or the symbols for the first band and the others); lines that
// would say nothing are left out (UTF-8).
struct JobDetails;
[[nodiscard]] std::vector<std::string> elementListHeading(const Job& job, const SettingsBlock& settings,
                                                          const JobDetails& details);

} // namespace korvadel::print
